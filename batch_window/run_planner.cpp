#include "batch_window/run_planner.h"

#include "batch_window/beside_report.h"
#include "batch_window/beside_run.h"
#include "batch_window/plan_file.h"
#include "system/folder_access.h"

namespace {

// The run's reading told to the user's side of it.
class ControlWatch final : public ReadWatch {
 public:
  explicit ControlWatch(RunControl& control) : control_(control) {}
  bool Going(std::uint64_t done, std::uint64_t size) override {
    control_.Progress(size == 0 ? -1 : double(done) / double(size));
    return !control_.Cancelled();
  }

 private:
  RunControl& control_;
};

}  // namespace

ListOutcome PlanWithRun(const PlanRequest& request, RunControl& control) {
  ListOutcome outcome;
  if (control.Cancelled()) {
    outcome.end = ListEnd::Cancelled;
    return outcome;
  }
  ControlWatch watch(control);
  const BesideRun run = request.plans.empty() ? PlanBeside(request.list, kPlanFileExtension, &watch)
                                              : PlanInto(request.list, request.plans, &watch);
  outcome.messages = BesideMessages(run.result);
  const std::string folder =
      FolderOf(request.plans.empty() ? PlanFileName(request.list, 1, kPlanFileExtension) : request.plans);
  const bool outputRefused = !run.result.problems.empty() && IsOutputFault(run.result.problems.front().kind);
  if (run.listLocked) {
    outcome.end = ListEnd::Locked;
  } else if (!run.planFile.empty()) {
    outcome.end = ListEnd::Planned;
    outcome.planFile = run.planFile;
  } else if (control.Cancelled()) {
    // How the stopped run was refused is no news to the user.
    outcome.end = ListEnd::Cancelled;
    outcome.messages.clear();
  } else if (outputRefused && !run.result.read && FolderRefusesNewFiles(folder)) {
    // The plans' new file is made before a row is read, and that failed.
    outcome.end = ListEnd::FolderRefused;
    outcome.reason = folder;
  } else {
    outcome.reason = FirstProblem(run.result);
  }
  return outcome;
}
