// talvesk-batch typed at a terminal with no list named: it says how to give
// one instead of waiting silently for a list to be typed; "-" still reads the
// terminal. Run on a real pseudo-terminal, as a shell runs it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/batch_process.h"

namespace {

struct TerminalRun {
  int status = -1;     // the exit status, -1 when it did not end in time
  std::string screen;  // all it showed, the terminal's echo of what was typed among it
};

// Runs talvesk-batch with `args` in `folder`, a new pseudo-terminal its
// standard input, output and error, under LANG=`locale` alone; types `typed`
// and reads the terminal until the program ends (a minute at most: a program
// waiting for input never does).
TerminalRun RunOnTerminal(const ScratchFolder& folder, const std::vector<std::string>& args,
                          const std::string& typed = "", const char* locale = "C") {
  TerminalRun run;
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(TALVESK_BATCH_EXECUTABLE)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", locale, 1);
    if (chdir(folder.path().c_str()) == 0) execv(argv[0], argv.data());
    _exit(127);
  }
  if (!typed.empty()) {
    EXPECT_EQ(write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{terminal, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the program has ended and closed its side
    run.screen.append(buffer, static_cast<std::size_t>(n));
  }
  // The terminal reads its end as soon as the program has closed its side,
  // which can come a moment before the program has ended: wait for the end
  // until the same deadline.
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    ADD_FAILURE() << "still running after a minute; it showed: " << run.screen;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  close(terminal);
  return run;
}

// In the user's language, as every message.
struct NoListCase {
  const char* locale;
  const char* usage;   // how the help begins
  const char* noList;  // how the screen ends
};
const NoListCase kNoListCases[] = {
    {"C", "Usage: talvesk-batch [options] [input file]",
     "talvesk-batch: no list given: name the list's file, as in talvesk-batch staff.xlsx -o plans.csv (talvesk-batch "
     "- to type the list in the terminal)\r\n"},
    {"zh_CN.UTF-8", "用法：talvesk-batch [选项] [输入文件]",
     "talvesk-batch：没有给出名单：请写出名单文件的名字，如 talvesk-batch 工资表.xlsx -o 方案.csv"
     "（在终端里输入名单时写作 talvesk-batch -）\r\n"},
};

TEST(Terminal, NoListNamedShowsHowToGiveOne) {
  for (const NoListCase& language : kNoListCases) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{}, {"-o", "plans.csv"}}) {
      SCOPED_TRACE(std::string(language.locale) + (args.empty() ? ", no arguments" : ", an output only"));
      ScratchFolder folder;
      const TerminalRun run = RunOnTerminal(folder, args, "", language.locale);
      EXPECT_EQ(run.status, 2) << run.screen;
      EXPECT_TRUE(run.screen.starts_with(language.usage)) << run.screen;
      EXPECT_TRUE(run.screen.ends_with(language.noList)) << run.screen;
      EXPECT_EQ(folder.Files(), std::vector<std::string>{});
    }
  }
}

TEST(Terminal, ADashReadsAListTypedThere) {
  ScratchFolder folder;
  // Ctrl+D at the start of a line ends the typed list.
  const TerminalRun run = RunOnTerminal(folder, {"-", "-o", "plans.csv"}, "wages\n5000\n\x04");
  EXPECT_EQ(run.status, 0) << run.screen;
  for (const NoListCase& language : kNoListCases) EXPECT_EQ(run.screen.find(language.usage), std::string::npos);
  EXPECT_EQ(CellOf(CsvRecordsOf(ReadFile(folder / "plans.csv")), 0, "annual_income"), "60000.00");
}

}  // namespace
