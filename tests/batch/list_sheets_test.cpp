// Workbooks whose staff list is not on their first sheet, written by openpyxl
// (sheets_workbooks.py), planned by the real executable: the list's sheet is
// found by its header row past a sheet of notes, a hidden and an empty one,
// and planned to the byte as the same list saved as CSV; --sheet picks
// another; a name no sheet has, and a workbook no sheet of which names a pay
// item, are told with the workbook's sheets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "batch_command/options.h"
#include "tests/batch/batch_process.h"

namespace {

class ListSheets : public testing::Test {
 protected:
  void SetUp() override {
    const std::string command = std::string(SHEETS_WORKBOOKS) + " '" + folder.path().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  ScratchFolder folder;
};

TEST_F(ListSheets, TheFirstListPastNotesHiddenAndEmptySheetsOrTheOneNamedPlansAsItsCsv) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* csv;  // the same list saved as CSV
    const char* read;
  };
  const Case cases[] = {
      {"the first list", {}, "名单.csv",
       "read notes_first.xlsx as a workbook (XLSX), its sheet \"名单\", the first whose header row names a pay item\n"},
      {"the second, by its name", {"--sheet", "名单2"}, "名单2.csv",
       "read notes_first.xlsx as a workbook (XLSX), its sheet \"名单2\"\n"},
      {"the hidden one, by its name", {"--sheet=旧名单"}, "旧名单.csv",
       "read notes_first.xlsx as a workbook (XLSX), its sheet \"旧名单\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.push_back("notes_first.xlsx");
    const CommandRun run = RunBatch(folder, args);
    const CommandRun csv = RunBatch(folder, {c.csv});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, csv.out);
    EXPECT_NE(run.summary.find(c.read), std::string::npos) << run.summary;
  }
}

TEST_F(ListSheets, ANameNoSheetHasIsToldWithTheSheets) {
  const CommandRun run = RunBatch(folder, {"notes_first.xlsx", "--sheet", "工资", "-o", "plans.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "talvesk-batch: cannot read the workbook 'notes_first.xlsx': the workbook has no worksheet \"工资\" (its "
            "sheets: \"说明\", \"旧名单\", \"空白\", \"名单\", \"名单2\")\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "plans.csv"));
  EXPECT_EQ(RunBatch(folder, {"notes_first.xlsx", "--sheet="}).status, 2);
}

// Each sheet by what its header row held, shortened: the notes' long line to
// its first twenty characters, the header beyond its fifth cell, with the
// slip of a pay item's name in it; an empty sheet as empty.
TEST_F(ListSheets, AWorkbookNoSheetOfWhichNamesAPayItemIsToldSheetBySheet) {
  const CommandRun run = RunBatch(folder, {"no_list.xlsx", "-o", "plans.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "talvesk-batch: no sheet of the workbook 'no_list.xlsx' has a header row that names a pay item (wages, "
            "工资总额<工薪>/月, ...); its sheets:\n"
            "no_list.xlsx: sheet \"说明\", row 1: \"填表说明：本工作簿的“名单”一页是本月的…\"\n"
            "no_list.xlsx: sheet \"名单\", row 2: \"工号\", \"姓名\", \"工资额\", \"奖金\", \"custom_bonus\", …; column "
            "\"工资额\" nearly names a pay item: did you mean wages? (工资总额<工薪>/月)\n"
            "no_list.xlsx: sheet \"空白\": empty\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "plans.csv"));
}

TEST(ListSheetsHelp, SaysHowASheetIsChosen) {
  const std::string help = HelpText(Language::Chinese);
  EXPECT_NE(help.find("--sheet 工作表名"), std::string::npos);
  EXPECT_NE(help.find("第一张标题行含有工资项目的工作表"), std::string::npos);
  const std::string english = HelpText(Language::English);
  EXPECT_NE(english.find("--sheet NAME"), std::string::npos);
  EXPECT_NE(english.find("the first worksheet whose header row names a pay item"), std::string::npos);
}

}  // namespace
