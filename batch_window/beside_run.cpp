#include "batch_window/beside_run.h"

#include "batch/file_run.h"
#include "batch_window/plan_file.h"
#include "system/file_lock.h"
#include "system/output_file.h"
#include "system/owned_fd.h"

BesideRun PlanBeside(const std::string& list, std::string_view extension) {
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
  // The plans take their name only once complete, the first free one: a run
  // that fails, or is ended from the task manager, has claimed none.
  OutputFile plans([&list, extension](int number) {
    return number <= kMostPlanNumbers ? PlanFileName(list, number, extension) : std::string();
  });
  run.result = PlanListFile(options, input.get(), plans, nullptr);
  if (run.result.status == ExitStatus::Done) run.planFile = run.result.output;
  return run;
}
