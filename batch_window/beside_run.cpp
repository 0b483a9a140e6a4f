#include "batch_window/beside_run.h"

#include <algorithm>

#include "batch_window/plan_file.h"
#include "system/file_lock.h"
#include "system/output_file.h"
#include "system/owned_fd.h"

namespace {

// The run on `list` into `plans`, in the format `extension` names.
BesideRun RunInto(const std::string& list, std::string_view extension, OutputFile& plans, ReadWatch* watch) {
  BesideRun run;
  if (LockedByAnotherProgram(list)) {
    run.listLocked = true;
    return run;
  }
  BatchOptions options;
  options.inputName = list;
  options.format = extension == ".xlsx" ? PlansFormat::Workbook : PlansFormat::Csv;
  BatchProblem problem{BatchMessage::CannotOpen};
  const OwnedFd input(OpenList(list, problem));
  if (input.get() < 0) {
    run.result = RefusedRun(list, std::move(problem), ExitStatus::BadInput);
    return run;
  }
  run.result = PlanListFile(options, input.get(), plans, nullptr, watch);
  if (run.result.status == ExitStatus::Done) run.planFile = run.result.output;
  return run;
}

}  // namespace

BesideRun PlanBeside(const std::string& list, std::string_view extension, ReadWatch* watch) {
  // The plans take their name only once complete, the first free one: a run
  // that fails, or is ended from the task manager, has claimed none.
  OutputFile plans([&list, extension](int number) {
    return number <= kMostPlanNumbers ? PlanFileName(list, number, extension) : std::string();
  });
  return RunInto(list, extension, plans, watch);
}

BesideRun PlanInto(const std::string& list, const std::string& plans, ReadWatch* watch) {
  std::string extension = plans.substr(plans.size() - std::min<std::size_t>(plans.size(), 5));
  for (char& c : extension) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  OutputFile output(plans);
  return RunInto(list, extension, output, watch);
}
