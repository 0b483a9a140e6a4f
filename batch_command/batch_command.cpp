#include "batch_command/batch_command.h"

#include <string>
#include <unistd.h>

#include "plans/file_run.h"
#include "batch/run_text.h"
#include "batch_command/options.h"
#include "system/console_text.h"
#include "system/output_file.h"
#include "system/owned_fd.h"
#include "system/same_file.h"
#include "system/binary_streams.h"
#include "system/user_language.h"

namespace {

// The command speaks the user's language; what it writes into the plans
// never depends on it.
Language UserLanguage() { return UserReadsChinese() ? Language::Chinese : Language::English; }

// The command's view of a run: each problem on the messages' stream as it is
// found, a line each, and the summary after them.
class CommandView final : public ProblemListener {
 public:
  CommandView(std::FILE* messages, std::string inputName, Language language)
      : messages_(messages), inputName_(std::move(inputName)), language_(language) {}

  void Problem(const BatchProblem& problem) override { Say(ProblemText(problem, inputName_, language_)); }
  // The summary, and the exit status.
  int Ended(const BatchResult& result) {
    for (const std::string& line : SummaryLines(result, language_)) Say(line);
    return static_cast<int>(result.status);
  }
  // A run refused before it began.
  int Refused(BatchProblem problem, ExitStatus status) {
    return Ended(RefusedRun(inputName_, std::move(problem), status, this));
  }

 private:
  // Written whole, so that nothing in the text can cut a message short.
  void Say(const std::string& line) { WriteText(messages_, line + "\n"); }

  std::FILE* messages_;
  std::string inputName_;
  Language language_;
};

BatchOptions RunOptions(const Options& options, std::string inputName) {
  BatchOptions run;
  run.inputName = std::move(inputName);
  run.keepGoing = options.keepGoing;
  run.safeCsv = options.safeCsv;
  run.format = options.xlsx.empty() ? PlansFormat::Csv : PlansFormat::Workbook;
  run.encoding = options.encoding;
  run.sheet = options.sheet;
  return run;
}

}  // namespace

int RunBatchCommand(std::span<char* const> args, std::FILE* messages) {
  const Language language = UserLanguage();
  Options options;
  BatchProblem problem{BatchMessage::UnknownOption};
  if (!ParseOptions(args, options, problem))
    return CommandView(messages, "", language).Refused(problem, ExitStatus::BadUsage);
  if (options.help) {
    WriteText(stdout, HelpText(language));
    return static_cast<int>(ExitStatus::Done);
  }

  // With no list named, a terminal would wait for one to be typed, silently
  // (and a console opened by a double click then vanish): say how to give one.
  if (!options.inputNamed && InputIsTerminal()) {
    WriteText(messages, HelpText(language) + "\n" + MessageText(BatchMessage::NoListGiven, {}, language) + "\n");
    AwaitKeyInOwnConsole(MessageText(BatchMessage::PressAnyKey, {}, language) + "\n");
    return static_cast<int>(ExitStatus::BadUsage);
  }
  const bool fromStdin = options.input.empty();
  if (fromStdin) ReadStandardInputAsBytes();
  const std::string inputName = fromStdin ? "-" : options.input;
  CommandView view(messages, inputName, language);
  OwnedFd opened(fromStdin ? -1 : OpenList(options.input, problem));
  if (!fromStdin && opened.get() < 0) return view.Refused(problem, ExitStatus::BadInput);
  const int in = fromStdin ? STDIN_FILENO : opened.get();
  const std::string& target = options.xlsx.empty() ? options.output : options.xlsx;
  if (IsSameFile(in, options.input, target))
    return view.Refused({BatchMessage::SameFile, 0, {}, {}, {{"target", target}}}, ExitStatus::BadUsage);
  OutputFile out(target);
  return view.Ended(PlanListFile(RunOptions(options, inputName), in, out, &view));
}
