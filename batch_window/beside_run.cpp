#include "batch_window/beside_run.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "batch_command/batch_command.h"
#include "batch_command/options.h"
#include "batch_window/plan_file.h"
#include "system/file_lock.h"
#include "system/scratch_file.h"
#include "system/system_reason.h"

namespace {

// Everything written to `file` so far.
std::string ReadBack(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

}  // namespace

BesideRun PlanBeside(const std::string& list, std::string_view extension) {
  BesideRun run;
  if (LockedByAnotherProgram(list)) {
    run.listLocked = true;
    return run;
  }
  std::error_code error;
  std::FILE* messages = OpenScratchFile(error);
  if (!messages) {
    run.messages = "talvesk-batch: cannot make a temporary file for the messages in '" + ScratchFolderName() +
                   "': " + SystemReason(error) + "\n";
    return run;
  }
  // The plans take their name only once complete, the first free one: a run
  // that fails, or is ended from the task manager, has claimed none.
  NewPlansFile plans;
  plans.names = [&list, extension](int number) {
    return number <= kMostPlanNumbers ? PlanFileName(list, number, extension) : std::string();
  };
  // The list after "--": a name that starts with '-' is still the list's.
  std::vector<std::string> words = {extension == ".xlsx" ? "--xlsx" : "-o", plans.names(1), "--", list};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  const int status = RunBatchCommand(args, messages, &plans);
  run.messages = ReadBack(messages);
  std::fclose(messages);
  if (status == kExitDone) run.planFile = plans.written;
  return run;
}
