// The windowed planner's work on a list, on every system: the plans' file
// beside the list (numbered, never one that exists), written by the batch run
// itself, and the message that tells of its result.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "batch_window/beside_report.h"
#include "batch_window/beside_run.h"
#include "batch_window/plan_file.h"
#include "tests/batch/batch_process.h"

namespace {

const std::string kData = TALVESK_BATCH_DATA;

TEST(PlanFileName, BesideTheListNamedAfterIt) {
  struct Case {
    const char* name;
    const char* list;
    int number;
    const char* extension;
    const char* expected;
  };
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

// The first line of a report, and whether `line` is one of its lines.
std::string FirstLine(const std::string& report) { return report.substr(0, report.find('\n')); }
bool HasLine(const std::string& report, const std::string& line) {
  return ("\n" + report + "\n").find("\n" + line + "\n") != std::string::npos;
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
  EXPECT_TRUE(HasLine(report, "talvesk-batch: read " + list + " as UTF-8, cells separated by commas")) << report;
  EXPECT_NE(report.find("\ntalvesk-batch: columns: pay items "), std::string::npos) << report;
  EXPECT_NE(report.find(", 0 bad; written to " + first.planFile), std::string::npos) << report;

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
  EXPECT_TRUE(report.ends_with("; written to " + run.planFile)) << report;
}

TEST(PlanBeside, PlansAWorkbookListAsTheSameListInCsv) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.xlsx").string();
  WriteFile(list, ReadFile(kData + "/staff_text_cells.xlsx"));
  const BesideRun run = PlanBeside(list, ".csv");
  EXPECT_EQ(run.planFile, (folder / "工资表-方案.csv").string());
  EXPECT_EQ(ReadFile(folder / "工资表-方案.csv"), ReadFile(kData + "/staff_plans.csv"));
}

TEST(PlanBeside, WritesAWorkbookAsTheCommandDoes) {
  ScratchFolder folder;
  const std::string list = (folder / "工资表.csv").string();
  WriteFile(list, ReadFile(kData + "/staff.csv"));
  const BesideRun run = PlanBeside(list, kPlanFileExtension);
  EXPECT_EQ(run.planFile, (folder / "工资表-方案.xlsx").string());
  EXPECT_EQ(ReadFile(run.planFile), ReadFile(kData + "/staff_plans.xlsx"));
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
  EXPECT_TRUE(HasLine(report, list + ":3: column \"wages\": '5k' is not an amount")) << report;
  EXPECT_NE(report.find(", 1 bad; nothing written"), std::string::npos) << report;
}

// The run is the program's own (no process of its own to end with it): it
// closes what it opens whichever way it ends, and the plans' name is taken
// only by plans that were written.
TEST(PlanBeside, ClosesWhatItOpensWhicheverWayItEnds) {
  struct Case {
    const char* name;
    const char* list;  // made in the folder as "folder", "pipe" (a workbook's first bytes come) or a list's text
    bool written;
    const char* problem;  // a line of the report
  };
  const Case cases[] = {
      {"a good list", "wages\n5000\n", true, ""},
      {"a bad list", "wages\n5k\n", false, "工资表:2: column \"wages\": '5k' is not an amount"},
      {"no list", nullptr, false, "talvesk-batch: cannot open '工资表': No such file or directory"},
      {"a folder", "folder", false, "talvesk-batch: cannot read '工资表': Is a directory"},
      {"a workbook on a named pipe", "pipe", false,
       "talvesk-batch: '工资表' is a workbook, which cannot be read from a pipe: give its file name"},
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
    if (*c.problem) {
      EXPECT_TRUE(HasLine(BesideReport("工资表", run), c.problem)) << BesideReport("工资表", run);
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
  EXPECT_TRUE(HasLine(report, "l.csv:21: column \"wages\": '5k' is not an amount"));
  EXPECT_FALSE(HasLine(report, "l.csv:22: column \"wages\": '5k' is not an amount"));
  EXPECT_EQ(report,
            "没有写入任何文件。\n" + [] {
              std::string lines;
              for (int line = 2; line <= 21; ++line)
                lines += "\nl.csv:" + std::to_string(line) + ": column \"wages\": '5k' is not an amount";
              return lines;
            }() + "\n……另有 5 条消息未列出\ntalvesk-batch: read l.csv as UTF-8, cells separated by commas"
                  "\ntalvesk-batch: columns: pay items wages (1); passed through none"
                  "\ntalvesk-batch: rows: 0 planned (0 with 输入有误, 0 custom plans rejected), 25 bad; nothing written");

  // More problems than a run keeps: the box counts them all.
  run.result.counts.problems = 1000000;
  EXPECT_TRUE(HasLine(BesideReport("d/l.csv", run), "……另有 999980 条消息未列出"));

  BesideRun locked;
  locked.listLocked = true;
  EXPECT_TRUE(BesideReport("d/工资表.xlsx", locked).starts_with("工资表.xlsx 正被另一个程序占用"));
}

}  // namespace
