#include "batch_window/beside_run.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "batch/batch_command.h"
#include "batch/options.h"
#include "batch_window/plan_file.h"
#include "platform/file_lock.h"
#include "platform/file_path.h"
#include "platform/scratch_file.h"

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
  std::string plans, problem;
  if (!ClaimPlanFile(list, extension, plans, problem)) {
    run.messages = "talvesk-batch: " + problem + "\n";
    return run;
  }
  std::error_code error;
  std::FILE* messages = OpenScratchFile(error);
  std::error_code ignored;  // a file that cannot go stays empty, and says nothing wrong
  if (!messages) {
    std::filesystem::remove(FilePath(plans), ignored);
    run.messages = "talvesk-batch: cannot make a temporary file for the messages\n";
    return run;
  }
  // The list after "--": a name that starts with '-' is still the list's.
  std::vector<std::string> words = {extension == ".xlsx" ? "--xlsx" : "-o", plans, "--", list};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  const int status = RunBatchCommand(args, messages);
  run.messages = ReadBack(messages);
  std::fclose(messages);
  if (status == kExitDone) run.planFile = plans;
  else std::filesystem::remove(FilePath(plans), ignored);
  return run;
}
