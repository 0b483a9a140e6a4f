// The command run in-process, as the windowed planner runs it once a list:
// whichever way a run ends, it leaves no file open behind it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "batch_command/batch_command.h"
#include "tests/batch/batch_process.h"

namespace {

TEST(RunBatchCommand, ClosesItsInputWhicheverWayItEnds) {
  struct Case {
    const char* name;
    std::function<std::vector<std::string>(const ScratchFolder&)> args;  // makes what they name
    int status;
  };
  // A good list planned into `target` (in the folder).
  const auto listInto = [](const std::string& target) {
    return [target](const ScratchFolder& folder) {
      WriteFile(folder / "staff.csv", "wages\n5000\n");
      return std::vector<std::string>{(folder / "staff.csv").string(), "-o", (folder / target).string()};
    };
  };
  // The list `list` (made as a folder or a named pipe) planned.
  const auto from = [](const std::string& list) {
    return [list](const ScratchFolder& folder) {
      if (list == "folder") std::filesystem::create_directory(folder / list);
      else EXPECT_EQ(mkfifo((folder / list).c_str(), 0600), 0);
      return std::vector<std::string>{(folder / list).string(), "-o", (folder / "plans.csv").string()};
    };
  };
  const Case cases[] = {
      {"a good list", listInto("plans.csv"), 0},
      {"the output is the input", listInto("staff.csv"), 2},
      {"the output's folder is missing", listInto("no/plans.csv"), 1},
      {"the input cannot be read (a folder)", from("folder"), 1},
      {"a workbook on a named pipe", from("pipe"), 1},
  };
  std::FILE* messages = std::fopen("/dev/null", "w");
  ASSERT_NE(messages, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    std::vector<std::string> words = c.args(folder);
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    // The named pipe's writer: a workbook's first bytes.
    std::thread writer;
    const std::string pipe = (folder / "pipe").string();
    struct stat status;
    const bool fifo = stat(pipe.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    if (fifo) writer = WriteToPipe(pipe, "PK\3\4");
    const std::size_t before = OpenDescriptors();
    EXPECT_EQ(RunBatchCommand(args, messages), c.status);
    if (fifo) writer.join();
    EXPECT_EQ(OpenDescriptors(), before);
  }
  std::fclose(messages);
}

}  // namespace
