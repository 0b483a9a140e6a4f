// The windowed planner's work on a list, on every system: the plans' file
// beside the list (numbered, never one that exists), written by the batch run
// itself, and the message that tells of its result.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/run_text.h"
#include "batch_window/beside_report.h"
#include "batch_window/beside_run.h"
#include "batch_window/run_planner.h"
#include "batch_window/plan_file.h"
#include "tests/batch/batch_process.h"

namespace {

// The sample lists and the plans expected of them are read from this one folder, so a deliberate
// change in the command's output needs the expected files there renewed as well.
const std::string kData = TALVESK_BATCH_DATA;

TEST(PlanFileName, BesideTheListNamedAfterIt) {
  struct Case {
    const char* name;
    const char* list;
    int number;
    const char* extension;
    const char* expected;
  };
  // Number 1 is not shown in the name; from 2 on it follows the suffix as " (2)". Only the last
  // point of the file name starts the extension that is cut off: "a.b.csv" keeps "a.b", the point
  // in the folder "d.x" does not count, and a name that begins with its only point, ".csv", is
  // kept whole.
  const Case cases[] = {
      {"workbook", "工资表.csv", 1, ".xlsx", "工资表-方案.xlsx"},
      {"second_in_a_folder", "d/工资表.csv", 2, ".csv", "d/工资表-方案 (2).csv"},
      {"tenth", "d/工资表.xlsx", 10, ".xlsx", "d/工资表-方案 (10).xlsx"},
      {"last_point_only", "a.b.csv", 1, ".csv", "a.b-方案.csv"},
      {"no_extension", "d.x/工资表", 1, ".csv", "d.x/工资表-方案.csv"},
      {"leading_point", "d/.csv", 1, ".csv", "d/.csv-方案.csv"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanFileName(c.list, c.number, c.extension), c.expected) << c.name;
}

TEST(FolderOf, TheFolderAsAUserWritesIt) {
  struct Case {
    const char* name;
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"in_a_folder", "d/e/工资表.csv", "d/e"},
      {"bare_name", "工资表.csv", "."},
      {"at_the_root", "/工资表.csv", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path), c.expected) << c.name;
}

// The first line of a report, and whether `line` is one of its lines.
std::string FirstLine(const std::string& report) { return report.substr(0, report.find('\n')); }
bool HasLine(const std::string& report, const std::string& line) {
  return ("\n" + report + "\n").find("\n" + line + "\n") != std::string::npos;
}
// A problem as the box words it, and lines as the box shows them.
std::string Words(const BatchProblem& problem, std::string_view list) {
  return ProblemText(problem, list, Language::Chinese);
}
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

TEST(PlanBeside, WritesTheCommandsPlansNextToTheListAndNumbersTheNextRun) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.csv").string();
  WriteFile(list, ReadFile(kData + "/staff.csv"));
  const std::string plans = ReadFile(kData + "/staff_plans.csv");

  const BesideRun first = PlanBeside(list, ".csv");
  EXPECT_EQ(first.planFile, (folder / "工资表-方案.csv").string());
  EXPECT_EQ(ReadFile(folder / "工资表-方案.csv"), plans);
  const std::string report = BesideReport(list, first);
  EXPECT_EQ(FirstLine(report), "方案已写入 工资表-方案.csv");
  // The run's summary, whole, in the box's words; it names where the plans went.
  EXPECT_EQ(report, "方案已写入 工资表-方案.csv\n\n" + Joined(SummaryLines(first.result, Language::Chinese)));
  EXPECT_NE(report.rfind(first.planFile), std::string::npos) << report;
  EXPECT_EQ(first.result.problems, std::vector<BatchProblem>{});

  // The first plans stay; the second go beside them.
  WriteFile(folder / "工资表-方案.csv", "kept");
  const BesideRun second = PlanBeside(list, ".csv");
  EXPECT_EQ(second.planFile, (folder / "工资表-方案 (2).csv").string());
  EXPECT_EQ(ReadFile(folder / "工资表-方案 (2).csv"), plans);
  EXPECT_EQ(ReadFile(folder / "工资表-方案.csv"), "kept");
  EXPECT_EQ(FirstLine(BesideReport(list, second)), "方案已写入 工资表-方案 (2).csv");
}

// A run ended from the task manager must not leave a file under the plans'
// name: the plans take it only once complete, and then the first name that is
// free at that moment (another run's plans may have taken the first meanwhile).
TEST(PlanBeside, TakesItsNameOnlyOnceThePlansAreComplete) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表").string();
  ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
  BesideRun run;
  std::thread planner([&] { run = PlanBeside(list, ".csv"); });
  // The list arrives while the planner reads it.
  const int writer = open(list.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const std::string staff = ReadFile(kData + "/staff.csv");
  ASSERT_EQ(write(writer, staff.data(), staff.size() / 2), static_cast<ssize_t>(staff.size() / 2));
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"工资表"});
  WriteFile(folder / "工资表-方案.csv", "another run's plans");
  const std::string rest = staff.substr(staff.size() / 2);
  ASSERT_EQ(write(writer, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  close(writer);
  planner.join();
  const std::string report = BesideReport(list, run);
  EXPECT_EQ(run.planFile, (folder / "工资表-方案 (2).csv").string()) << report;
  EXPECT_EQ(ReadFile(folder / "工资表-方案 (2).csv"), ReadFile(kData + "/staff_plans.csv"));
  EXPECT_EQ(ReadFile(folder / "工资表-方案.csv"), "another run's plans");
  EXPECT_TRUE(report.ends_with(run.planFile)) << report;
}

TEST(PlanBeside, PlansAWorkbookListAsTheSameListInCsv) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.xlsx").string();
  WriteFile(list, ReadFile(kData + "/staff_text_cells.xlsx"));
  const BesideRun run = PlanBeside(list, ".csv");
  // The extension passed in decides the plans' format, not the list's own: an .xlsx list gives a
  // .csv here.
  EXPECT_EQ(run.planFile, (folder / "工资表-方案.csv").string());
  EXPECT_EQ(ReadFile(folder / "工资表-方案.csv"), ReadFile(kData + "/staff_plans.csv"));
}

TEST(PlanBeside, WritesAWorkbookAsTheCommandDoes) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.csv").string();
  WriteFile(list, ReadFile(kData + "/staff.csv"));
  const BesideRun run = PlanBeside(list, kPlanFileExtension);
  EXPECT_EQ(run.planFile, (folder / "工资表-方案.xlsx").string());
  // The workbooks are compared byte for byte, so anything in the output that varied from run to
  // run, such as the time of writing, would fail here.
  EXPECT_EQ(ReadFile(run.planFile), ReadFile(kData + "/staff_plans.xlsx"));
  // The full listing also catches any extra file left behind. Its order is by bytes: '-' (0x2D)
  // comes before '.' (0x2E).
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"工资表-方案.xlsx", "工资表.csv"}));
}

TEST(PlanBeside, ABadListWritesNothingAndSaysWhy) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.csv").string();
  WriteFile(list, "wages,allowance\n5000,0\n5k,0\n");
  const BesideRun run = PlanBeside(list, ".csv");
  EXPECT_EQ(run.planFile, "");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"工资表.csv"});
  const std::string report = BesideReport(list, run);
  EXPECT_EQ(FirstLine(report), "没有写入任何文件。");
  const BatchProblem bad{BatchMessage::NotAnAmount, 3, {}, "wages", {{"value", "5k"}}};
  EXPECT_EQ(run.result.problems, std::vector<BatchProblem>{bad});
  EXPECT_EQ(run.result.counts.bad, 1);
  EXPECT_EQ(report, "没有写入任何文件。\n\n" + Words(bad, list) + "\n" + Joined(SummaryLines(run.result, Language::Chinese)));
}

// The run is the program's own (no process of its own to end with it): it
// closes what it opens whichever way it ends, and the plans' name is taken
// only by plans that were written.
TEST(PlanBeside, ClosesWhatItOpensWhicheverWayItEnds) {
  struct Case {
    const char* name;
    const char* list;  // made in the folder as "folder", "pipe" (a workbook's first bytes come) or a list's text
    bool written;
    std::optional<BatchMessage> problem;  // the run's first, a line of the report
  };
  const Case cases[] = {
      {"a good list", "wages\n5000\n", true, {}},
      {"a bad list", "wages\n5k\n", false, BatchMessage::NotAnAmount},
      {"no list", nullptr, false, BatchMessage::CannotOpen},
      {"a folder", "folder", false, BatchMessage::CannotReadList},
      {"a workbook on a named pipe", "pipe", false, BatchMessage::WorkbookFromPipe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::filesystem::path list = folder / "工资表";
    const std::string kind = c.list ? c.list : "";
    if (kind == "folder") std::filesystem::create_directory(list);
    else if (kind == "pipe") ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
    else if (c.list) WriteFile(list, c.list);
    std::thread writer;
    if (kind == "pipe") writer = WriteToPipe(list, "PK\3\4");
    const std::size_t before = OpenDescriptors();
    // Relative to the folder, so that the messages name the list as given.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const BesideRun run = PlanBeside("工资表", ".csv");
    std::filesystem::current_path(here);
    if (writer.joinable()) writer.join();
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(run.planFile.empty(), !c.written);
    EXPECT_EQ(std::filesystem::exists(folder / "工资表-方案.csv"), c.written);
    if (c.problem) {
      ASSERT_FALSE(run.result.problems.empty());
      EXPECT_EQ(run.result.problems.front().kind, *c.problem);
      EXPECT_TRUE(HasLine(BesideReport("工资表", run), Words(run.result.problems.front(), "工资表")))
          << BesideReport("工资表", run);
    }
  }
}

// The box is built from the run's result: its problems in the command's
// words, the first ones only, and the whole summary.
TEST(BesideReport, ShowsTheFirstProblemsTheNumberLeftOutAndTheWholeSummary) {
  BesideRun run;
  run.result.inputName = "l.csv";
  for (int line = 2; line <= 26; ++line)
    run.result.problems.push_back({BatchMessage::NotAnAmount, line, {}, "wages", {{"value", "5k"}}});
  run.result.counts.rows = run.result.counts.bad = run.result.counts.problems = 25;
  run.result.columns = {{1, "wages", 0}};
  run.result.read = InputRead{};
  const std::string report = BesideReport("d/l.csv", run);
  std::string expected = "没有写入任何文件。\n";
  for (std::size_t i = 0; i < kShownProblems; ++i) expected += "\n" + Words(run.result.problems[i], "l.csv");
  expected += "\n……另有 5 条消息未列出\n" + Joined(SummaryLines(run.result, Language::Chinese));
  EXPECT_EQ(report, expected);
  EXPECT_FALSE(HasLine(report, Words(run.result.problems[kShownProblems], "l.csv")));

  // More problems than a run keeps: the box counts them all.
  run.result.counts.problems = 1000000;
  EXPECT_TRUE(HasLine(BesideReport("d/l.csv", run), "……另有 999980 条消息未列出"));

  // The first thing wrong: the first problem, else the summary's last line.
  EXPECT_EQ(FirstProblem(run.result), Words(run.result.problems.front(), "l.csv"));
  run.result.problems.clear();
  EXPECT_EQ(FirstProblem(run.result), SummaryLines(run.result, Language::Chinese).back());
  EXPECT_EQ(FirstProblem(BatchResult{}), "");

  BesideRun locked;
  locked.listLocked = true;
  EXPECT_TRUE(BesideReport("d/工资表.xlsx", locked).starts_with("工资表.xlsx 正被另一个程序占用"));
}

TEST(PlanInto, WritesTheCommandsPlansIntoTheFileChosenReplacingIt) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.csv").string();
  WriteFile(list, ReadFile(kData + "/staff.csv"));
  struct Case {
    const char* name;
    const char* plans;
    const char* expected;
  };
  const Case cases[] = {
      {"workbook", "方案.xlsx", "/staff_plans.xlsx"},
      {"workbook_in_capitals", "方案.XLSX", "/staff_plans.xlsx"},
      {"csv", "方案.csv", "/staff_plans.csv"},
  };
  for (const Case& c : cases) {
    WriteFile(folder / c.plans, "last month's");
    const BesideRun run = PlanInto(list, (folder / c.plans).string());
    EXPECT_EQ(run.planFile, (folder / c.plans).string()) << c.name << BesideMessages(run.result);
    EXPECT_EQ(ReadFile(folder / c.plans), ReadFile(kData + c.expected)) << c.name;
  }
}

// The user's side of a run: a cancel the test gives.
class TestControl final : public RunControl {
 public:
  void Progress(double fraction) override { fractions.push_back(fraction); }
  bool Cancelled() const override { return cancelled; }
  std::atomic<bool> cancelled = false;
  std::vector<double> fractions;
};

// A run cancelled while it reads leaves nothing: no plans under any name, no
// unfinished file beside them. The list is a FIFO, so that the cancel comes
// while the command still reads it.
TEST(PlanWithRun, ACancelWhileTheListIsReadLeavesNothingBehind) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表").string();
  ASSERT_EQ(mkfifo(list.c_str(), 0600), 0);
  TestControl control;
  ListOutcome outcome;
  std::thread planner([&] { outcome = PlanWithRun({list, ""}, control); });
  const int writer = open(list.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const std::string staff = ReadFile(kData + "/staff.csv");
  ASSERT_EQ(write(writer, staff.data(), staff.size() / 2), static_cast<ssize_t>(staff.size() / 2));
  control.cancelled = true;
  const std::string rest = staff.substr(staff.size() / 2);
  ASSERT_EQ(write(writer, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  close(writer);
  planner.join();
  EXPECT_EQ(outcome.end, ListEnd::Cancelled);
  EXPECT_EQ(outcome.planFile, "");
  EXPECT_EQ(outcome.messages, "");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"工资表"});
  // A pipe's length is not known: the run tells that it cannot say how far it is.
  EXPECT_FALSE(control.fractions.empty());
  for (const double fraction : control.fractions) EXPECT_EQ(fraction, -1);

  // Cancelled before it starts, it runs not at all.
  const ListOutcome before = PlanWithRun({list, ""}, control);
  EXPECT_EQ(before.end, ListEnd::Cancelled);
  EXPECT_EQ(before.messages, "");
}

// A cancel while a file is read, told how far the run has come: the run stops
// at the next piece, and leaves nothing beside the list (a workbook's reading
// is stopped as much as a text list's).
TEST(PlanWithRun, TellsHowFarItHasReadAndACancelMidwayLeavesNothing) {
  struct Case {
    const char* name;
    const char* list;
    double cancelAt;  // the fraction read at which the user cancels
  };
  const Case cases[] = {
      {"a long CSV list", "工资表.csv", 0.3},
      {"a workbook", "工资表.xlsx", 0},
  };
  std::string longList = "wages,allowance\n";
  while (longList.size() < 4000000) longList += "5000,100\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::string list = (folder / c.list).string();
    WriteFile(list, std::string(c.list).ends_with(".csv") ? longList : ReadFile(kData + "/staff_workbook.xlsx"));
    // Cancels once the run has told the fraction `cancelAt`.
    class CancellingControl final : public RunControl {
     public:
      explicit CancellingControl(double at) : at_(at) {}
      void Progress(double fraction) override {
        fractions.push_back(fraction);
        if (fraction >= at_) cancelled_ = true;
      }
      bool Cancelled() const override { return cancelled_; }
      std::vector<double> fractions;

     private:
      double at_;
      std::atomic<bool> cancelled_ = false;
    } control(c.cancelAt);
    const ListOutcome outcome = PlanWithRun({list, ""}, control);
    EXPECT_EQ(outcome.end, ListEnd::Cancelled) << outcome.messages;
    EXPECT_EQ(outcome.messages, "");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{c.list});
    ASSERT_FALSE(control.fractions.empty());
    EXPECT_TRUE(std::is_sorted(control.fractions.begin(), control.fractions.end()));
    EXPECT_GE(control.fractions.back(), c.cancelAt);
    // Stopped midway; a small workbook may be read whole in its first read.
    if (c.cancelAt > 0) {
      EXPECT_LT(control.fractions.back(), 1);
    }
  }
}

// A folder that takes no new file, even from root: mode 0555 and, where the
// file system has it, the immutable flag, which root cannot pass either.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& path) : path_(path) {
    chmod(path.c_str(), 0555);
    if (geteuid() == 0) SetImmutable(true);
  }
  ~ReadOnlyFolder() {
    SetImmutable(false);
    chmod(path_.c_str(), 0755);
  }
  // Whether it really refuses: false for root where the file system has no immutable flag.
  bool Refuses() const {
    const std::string probe = (path_ / "probe").string();
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return true;
    close(fd);
    unlink(probe.c_str());
    return false;
  }

 private:
  void SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && bool(flags & FS_IMMUTABLE_FL) != on) {
      flags ^= FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) close(fd);
  }
  std::filesystem::path path_;
};

TEST(PlanWithRun, AFolderThatTakesNoNewFileIsToldAsSuchAndAPlaceElsewhereGetsThePlans) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder / "只读");
  const std::string list = (folder / "只读" / "工资表.csv").string();
  WriteFile(list, ReadFile(kData + "/staff.csv"));
  TestControl control;
  {
    const ReadOnlyFolder readOnly(folder / "只读");
    if (!readOnly.Refuses()) GTEST_SKIP() << "this user writes into any folder (root, and no immutable flag here)";
    const ListOutcome refused = PlanWithRun({list, ""}, control);
    EXPECT_EQ(refused.end, ListEnd::FolderRefused) << refused.messages;
    EXPECT_EQ(refused.reason, (folder / "只读").string());
    EXPECT_NE(refused.messages.find(PlanFileName(list, 1, ".xlsx")), std::string::npos) << refused.messages;

    const std::string elsewhere = (folder / "方案.xlsx").string();
    const ListOutcome saved = PlanWithRun({list, elsewhere}, control);
    EXPECT_EQ(saved.end, ListEnd::Planned) << saved.messages;
    EXPECT_EQ(saved.planFile, elsewhere);
    EXPECT_EQ(ReadFile(elsewhere), ReadFile(kData + "/staff_plans.xlsx"));
  }
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"只读", "方案.xlsx"}));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "只读")) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"工资表.csv"});
}

TEST(PlanWithRun, ABadListInAFolderThatTakesFilesIsNotPlannedWithItsFirstFault) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.csv").string();
  WriteFile(list, "wages\n5000\n5k\n6k\n");
  TestControl control;
  const ListOutcome outcome = PlanWithRun({list, ""}, control);
  EXPECT_EQ(outcome.end, ListEnd::NotPlanned);
  EXPECT_EQ(outcome.reason, Words({BatchMessage::NotAnAmount, 3, {}, "wages", {{"value", "5k"}}}, list));
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"工资表.csv"});
}

}  // namespace
