// Outputs that are not plain files, and the files killed runs left: through
// the real executable, as a user names them. Devices and descriptors are
// reached through the test's own scratch folder (a device node made there, a
// link to the process's descriptors), never through the system's /dev/null
// or /dev/stdout, so that a planner that replaced its target (as it once
// did) would harm nothing but the scratch folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/batch/batch_process.h"

namespace {

namespace fs = std::filesystem;

const char kGoodList[] = "wages\n5000\n";
const char kBadList[] = "wages\n5k\n";
const char kLastMonth[] = "last month's plans";

bool IsRoot() { return geteuid() == 0; }

// Whether `text` holds the plans of kGoodList.
bool HoldsPlans(const std::string& text) {
  const auto records = CsvRecordsOf(text);
  return records.size() == 2 && CellOf(records, 0, "annual_income") == "60000.00";
}

fs::file_type TypeOf(const fs::path& path) { return fs::symlink_status(path).type(); }

// What a run left: its result, and what a FIFO's reader got.
struct Outcome {
  CommandRun run;
  std::string received;
};

struct TargetCase {
  const char* name;
  const char* list;
  // Makes the target in the folder and gives the output's name.
  std::function<std::string(const ScratchFolder&)> prepare;
  int status;
  std::function<void(const ScratchFolder&, const Outcome&)> check;
  bool fifoReader = false;  // a reader waits on the FIFO "pipe"
  bool plainUser = false;   // run as a user who is not root (as nobody, for root)
  bool rootOnly = false;    // makes a device node, which only root may
};

// What a run as nobody goes through; empty when the program cannot be run so
// (a build in a folder only root may enter).
std::vector<std::string> AsNobody() {
  const std::vector<std::string> through = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  std::string command;
  for (const std::string& word : through) command += word + " ";
  command += "test -x '" + std::string(TALVESK_BATCH_EXECUTABLE) + "'";
  return std::system(command.c_str()) == 0 ? through : std::vector<std::string>();
}

TEST(OutputTargets, DevicesPipesAndLinksStayWhatTheyAre) {
  const auto linkTo = [](const ScratchFolder& folder, const std::string& name, const std::string& to) {
    fs::create_symlink(to, folder / name);
  };
  const auto fifo = [](const ScratchFolder& folder) {
    EXPECT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    return std::string("pipe");
  };
  const auto linkIntact = [](const ScratchFolder& folder, const std::string& name, const std::string& to) {
    EXPECT_EQ(TypeOf(folder / name), fs::file_type::symlink) << name;
    std::error_code error;
    EXPECT_EQ(fs::read_symlink(folder / name, error), fs::path(to)) << name;
  };
  const TargetCase cases[] = {
      {"a character device", kGoodList,
       [](const ScratchFolder& folder) {
         if (!IsRoot()) return std::string("/dev/null");
         EXPECT_EQ(mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         return std::string("null");
       },
       0,
       [](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_EQ(TypeOf(IsRoot() ? folder / "null" : fs::path("/dev/null")), fs::file_type::character);
         EXPECT_NE(outcome.run.err.find("; written to "), std::string::npos) << outcome.run.err;
       }},
      {"/dev/null for a plain user, to check a list and keep nothing", kGoodList,
       [](const ScratchFolder& folder) {
         fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
         fs::permissions(folder / "staff.csv", fs::perms::owner_all | fs::perms::others_read);
         return std::string("/dev/null");
       },
       0,
       [](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_EQ(TypeOf("/dev/null"), fs::file_type::character);
         EXPECT_NE(outcome.run.err.find("; written to /dev/null\n"), std::string::npos) << outcome.run.err;
         EXPECT_EQ(folder.Files(), std::vector<std::string>{"staff.csv"});
       },
       false, true},
      {"a FIFO's reader gets the plans", kGoodList,
       fifo,
       0,
       [](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_TRUE(HoldsPlans(outcome.received)) << outcome.received;
         EXPECT_EQ(TypeOf(folder / "pipe"), fs::file_type::fifo);
       },
       true},
      {"a FIFO's reader gets nothing of a bad list", kBadList,
       fifo,
       1,
       [](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_EQ(outcome.received, "");
         EXPECT_EQ(TypeOf(folder / "pipe"), fs::file_type::fifo);
       },
       true},
      {"standard output through a link to its descriptor", kGoodList,
       [&](const ScratchFolder& folder) {
         linkTo(folder, "out", "/proc/self/fd/1");
         return std::string("out");
       },
       0,
       [&](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_TRUE(HoldsPlans(outcome.run.out)) << outcome.run.out;
         linkIntact(folder, "out", "/proc/self/fd/1");
       }},
      {"a descriptor in a linked folder of descriptors, as /dev/fd/1", kGoodList,
       [&](const ScratchFolder& folder) {
         linkTo(folder, "fd", "/proc/self/fd");
         return std::string("fd/1");
       },
       0,
       [&](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_TRUE(HoldsPlans(outcome.run.out)) << outcome.run.out;
         linkIntact(folder, "fd", "/proc/self/fd");
       }},
      {"a descriptor gets nothing of a bad list", kBadList,
       [&](const ScratchFolder& folder) {
         linkTo(folder, "out", "/proc/self/fd/1");
         return std::string("out");
       },
       1, [](const ScratchFolder&, const Outcome& outcome) { EXPECT_EQ(outcome.run.out, ""); }},
      {"a link: the file it leads to replaced, with its mode", kGoodList,
       [&](const ScratchFolder& folder) {
         WriteFile(folder / "plans.csv", kLastMonth);
         fs::permissions(folder / "plans.csv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         linkTo(folder, "link.csv", "plans.csv");
         return std::string("link.csv");
       },
       0,
       [&](const ScratchFolder& folder, const Outcome&) {
         EXPECT_TRUE(HoldsPlans(ReadFile(folder / "plans.csv")));
         EXPECT_EQ(fs::status(folder / "plans.csv").permissions(),
                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         linkIntact(folder, "link.csv", "plans.csv");
         EXPECT_EQ(folder.Files(), (std::vector<std::string>{"link.csv", "plans.csv", "staff.csv"}));
       }},
      {"a chain of links, each relative to its own folder", kGoodList,
       [&](const ScratchFolder& folder) {
         WriteFile(folder / "plans.csv", kLastMonth);
         fs::create_directory(folder / "sub");
         linkTo(folder, "sub/b.csv", "../plans.csv");
         linkTo(folder, "a.csv", "sub/b.csv");
         return std::string("a.csv");
       },
       0,
       [&](const ScratchFolder& folder, const Outcome&) {
         EXPECT_TRUE(HoldsPlans(ReadFile(folder / "plans.csv")));
         linkIntact(folder, "a.csv", "sub/b.csv");
         linkIntact(folder, "sub/b.csv", "../plans.csv");
         EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.csv", "plans.csv", "staff.csv", "sub"}));
       }},
      {"a dangling link: the file it names made", kGoodList,
       [&](const ScratchFolder& folder) {
         fs::create_directory(folder / "sub");
         linkTo(folder, "link.csv", "sub/new.csv");
         return std::string("link.csv");
       },
       0,
       [&](const ScratchFolder& folder, const Outcome&) {
         EXPECT_TRUE(HoldsPlans(ReadFile(folder / "sub/new.csv")));
         linkIntact(folder, "link.csv", "sub/new.csv");
       }},
      {"a bad list through a link: the file it leads to as it was", kBadList,
       [&](const ScratchFolder& folder) {
         WriteFile(folder / "plans.csv", kLastMonth);
         linkTo(folder, "link.csv", "plans.csv");
         return std::string("link.csv");
       },
       1,
       [&](const ScratchFolder& folder, const Outcome&) {
         EXPECT_EQ(ReadFile(folder / "plans.csv"), kLastMonth);
         linkIntact(folder, "link.csv", "plans.csv");
         EXPECT_EQ(folder.Files(), (std::vector<std::string>{"link.csv", "plans.csv", "staff.csv"}));
       }},
      {"a disk, refused before the list is read", kGoodList,
       [](const ScratchFolder& folder) {
         // A loop device's number that no disk has here: opening it would fail.
         EXPECT_EQ(mknod((folder / "disk").c_str(), S_IFBLK | 0600, makedev(7, 255)), 0);
         return std::string("disk");
       },
       1,
       [](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_EQ(outcome.run.err,
                   "talvesk-batch: 'disk' is a disk (a block device), which plans are never written over\n");
         EXPECT_EQ(TypeOf(folder / "disk"), fs::file_type::block);
       },
       false, false, true},
      {"a link to a folder, refused before the list is read", kGoodList,
       [&](const ScratchFolder& folder) {
         fs::create_directory(folder / "sub");
         linkTo(folder, "link", "sub");
         return std::string("link");
       },
       1,
       [&](const ScratchFolder& folder, const Outcome& outcome) {
         EXPECT_EQ(outcome.run.err, "talvesk-batch: cannot write 'link': Is a directory\n");
         linkIntact(folder, "link", "sub");
       }},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> through = c.plainUser && IsRoot() ? AsNobody() : std::vector<std::string>();
    if (c.plainUser && IsRoot() && through.empty()) {
      std::printf("%s: not run (nobody may not run %s)\n", c.name, TALVESK_BATCH_EXECUTABLE);
      continue;
    }
    if (c.rootOnly && !IsRoot()) {
      std::printf("%s: not run (only root makes device nodes)\n", c.name);
      continue;
    }
    ScratchFolder folder;
    WriteFile(folder / "staff.csv", c.list);
    const std::string target = c.prepare(folder);
    Outcome outcome;
    std::thread reader;
    const fs::path pipe = folder / "pipe";
    if (c.fifoReader) {
      reader = std::thread([&] {
        const int fd = open(pipe.c_str(), O_RDONLY);
        char buffer[4096];
        for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) outcome.received.append(buffer, n);
        if (fd >= 0) close(fd);
      });
    }
    outcome.run = RunBatch(folder, {"staff.csv", "-o", target}, "", through);
    if (c.fifoReader) {
      // A reader still waiting for a writer (the program never opened the
      // FIFO) gets an empty one instead.
      const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) close(writer);
      reader.join();
    }
    EXPECT_EQ(outcome.run.status, c.status) << outcome.run.err;
    c.check(folder, outcome);
  }
}

// The files killed runs left beside a target go, whatever process has the id
// in their names now (this test's own, the system's first); a live run's,
// which it holds locked, stays, and so does a file only named alike.
TEST(OutputTargets, StaleFilesGoWhateverProcessHasTheirId) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", kGoodList);
  WriteFile(folder / "plans.csv", kLastMonth);
  const std::string pid = std::to_string(getpid());
  const std::string live = "plans.csv.tmp" + pid + "-1", alike = "plans.csv.tmp" + pid + "-x";
  for (const std::string& name : {"plans.csv.tmp" + pid + "-0", std::string("plans.csv.tmp1-0"), live, alike})
    WriteFile(folder / name, "left by a run");
  const int held = open((folder / live).c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const CommandRun run = RunBatch(folder, {"staff.csv", "-o", "plans.csv"});
  close(held);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"plans.csv", live, alike, "staff.csv"}));
  EXPECT_TRUE(HoldsPlans(ReadFile(folder / "plans.csv")));
}

}  // namespace
