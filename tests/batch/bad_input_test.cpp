// Bad input: every bad cell is named on standard error and, unless the user
// asks to keep going, no output appears or changes; the exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/batch/batch_process.h"

namespace {

// One staff list with every kind of bad cell, each on its own line.
const char kBadList[] =
    "name,wages,custom_monthly\r\n"
    "good,5000,\r\n"           // 2
    "letters,5k,\r\n"          // 3
    "chinese,五千,\r\n"        // 4
    "points,12..5,\r\n"        // 5
    "grouping,\"1,23\",\r\n"   // 6
    "sign,-,\r\n"              // 7
    "widths,5０００,\r\n"     // 8
    "currency,$5000,\r\n"      // 9
    "exponent,1e,\r\n"         // 10
    "custom,5000,4k\r\n"       // 11
    "two,x,y\r\n"              // 12
    "also good,6000,\r\n";     // 13

const char kBadListErrors[] =
    "staff.csv:3: column \"wages\": '5k' is not an amount\n"
    "staff.csv:4: column \"wages\": '五千' is not an amount\n"
    "staff.csv:5: column \"wages\": '12..5' is not an amount\n"
    "staff.csv:6: column \"wages\": '1,23' is not an amount\n"
    "staff.csv:7: column \"wages\": '-' is not an amount\n"
    "staff.csv:8: column \"wages\": '5０００' is not an amount\n"
    "staff.csv:9: column \"wages\": '$5000' is not an amount\n"
    "staff.csv:10: column \"wages\": '1e' is not an amount\n"
    "staff.csv:11: column \"custom_monthly\": '4k' is not an amount\n"
    "staff.csv:12: column \"wages\": 'x' is not an amount\n"
    "staff.csv:12: column \"custom_monthly\": 'y' is not an amount\n";

// The same list is run with the plans going to standard output and with them going to a file,
// since either way the run must hold back everything it could have written for the good rows.
TEST(BadInput, EveryBadCellIsListedAndNoOutputAppears) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"staff.csv"}, {"-o", "plans.csv", "staff.csv"}}) {
    ScratchFolder folder;
    WriteFile(folder / "staff.csv", kBadList);
    // The command runs with `folder` as its current directory, so the relative names in `args`
    // refer to files there.
    const CommandRun run = RunBatch(folder, args);
    EXPECT_EQ(run.status, 1);
    // The summary lines are already taken out of `problems`, so the wording of the summary cannot
    // affect this comparison.
    EXPECT_EQ(run.problems, kBadListErrors);
    EXPECT_EQ(run.out, "");
    // Comparing the whole listing also catches a partly written file left under some other name,
    // which a check for plans.csv alone would miss.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"staff.csv"});
  }
}

TEST(BadInput, AnExistingOutputIsLeftAsItWas) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", kBadList);
  WriteFile(folder / "plans.csv", "last month's plans");
  // Both options run in one folder, one after the other, so the second run also starts from the
  // file that the first had to leave alone. Status 1 rather than 2 shows that the run failed on
  // the list and not on its arguments.
  for (const char* option : {"-o", "--xlsx"}) {
    const CommandRun run = RunBatch(folder, {option, "plans.csv", "staff.csv"});
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(ReadFile(folder / "plans.csv"), "last month's plans") << option;
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"plans.csv", "staff.csv"})) << option;
  }
}

// Going on despite bad cells changes what is written, not how the run is judged: the status stays
// 1 and the messages are the same as without the option.
TEST(BadInput, KeepGoingWritesEveryRowAndMarksTheBadOnes) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", kBadList);
  const CommandRun run = RunBatch(folder, {"--keep-going", "-o", "plans.csv", "staff.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.problems, kBadListErrors);
  EXPECT_EQ(run.out, "");
  const auto records = CsvRecordsOf(ReadFile(folder / "plans.csv"));
  ASSERT_EQ(records.size(), 13u);
  // Row numbers here start at the first data row, so row r stands on line r + 2 of the list. Wages
  // of 5000 a month give 5000 * 12 = 60000.00 a year.
  EXPECT_EQ(CellOf(records, 0, "annual_income"), "60000.00");
  EXPECT_EQ(CellOf(records, 0, "status"), "");
  EXPECT_EQ(CellOf(records, 1, "name"), "letters");
  // The input cell comes through as it was typed, while the computed cell of the same row stays
  // empty.
  EXPECT_EQ(CellOf(records, 1, "wages"), "5k");
  EXPECT_EQ(CellOf(records, 1, "annual_income"), "");
  EXPECT_EQ(CellOf(records, 1, "status"), "column \"wages\": '5k' is not an amount");
  EXPECT_EQ(CellOf(records, 10, "status"),
            "column \"wages\": 'x' is not an amount; column \"custom_monthly\": 'y' is not an amount");
  // The row after the bad ones is still planned: 6000 * 12 = 72000.00.
  EXPECT_EQ(CellOf(records, 11, "annual_income"), "72000.00");
}

TEST(BadInput, ChineseHeadersMarkBadRowsInChinese) {
  ScratchFolder folder;
  // No input file is named, so the list is read from standard input and its problems are placed at
  // "-". The run itself is in English, which separates the two languages checked below: messages
  // follow the locale, the status column follows the list's headers.
  const CommandRun run = RunBatch(folder, {"--keep-going"}, "姓名,工资总额<工薪>/月\n张三,5k\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.problems, "-:2: column \"工资总额<工薪>/月\": '5k' is not an amount\n");
  EXPECT_EQ(CellOf(CsvRecordsOf(run.out), 0, "状态"), "列“工资总额<工薪>/月”：“5k”不是金额");
}

TEST(BadInput, MalformedRecords) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string input;
    std::string errors;
  };
  const Case cases[] = {
      {"cells beyond the header", {}, "name,wages\na,5000,,x\nb,5000,,\n",
       "-:2: 4 cells where the header has 2\n"},
      {"a quote left open", {}, "name,wages\na,5000\n\"b,5000\nc,6000\n",
       "-:3: a quoted cell is not closed at the end of the input\n"},
      {"bytes that are not UTF-8", {"--encoding", "utf-8"}, "name,wages\n\xff,5000\nb,5000\n",
       "-:2: bytes that are not UTF-8 text\n"},
      {"bytes that are not GB18030", {}, "name,wages\n\xd5\xc5\xc8\xfd,5000\n\x81\x20,5000\n",
       "-:3: bytes that are not GB18030 text\n"},
      {"a column twice", {}, "wages,name,工资总额<工薪>/月\n5000,a,5000\n",
       "-:1: column \"工资总额<工薪>/月\" appears twice (cells 1 and 3)\n"},
      {"a quote left open over a mebibyte", {}, "name,wages\na,5000\n\"b" + std::string(1 << 20, 'x') + "\n",
       "-:3: a record longer than 1 MiB or 16384 cells (a quote left open?); the rest is not read\n"},
      {"too many cells", {}, "name,wages\na,5000\n" + std::string(20000, ',') + "\n",
       "-:3: a record longer than 1 MiB or 16384 cells (a quote left open?); the rest is not read\n"},
      {"nothing at all", {}, "", "-: no header row\n"},
      {"blank lines only", {}, "\r\n\n\r\n", "-: no header row\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const CommandRun run = RunBatch(folder, c.options, c.input);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.problems, c.errors) << c.name;
    // Several of these lists have a good row before the bad record, and that row must not reach
    // the output either.
    EXPECT_EQ(run.out, "") << c.name;
  }
}

// Detection looks at the first 256 KiB from the first non-ASCII byte; a list
// that stops being UTF-8 after that is not taken for GB18030 midway.
TEST(BadInput, AListThatStopsBeingUtf8LaterIsReported) {
  // The very first byte is non-ASCII, so the stretch that detection looks at starts at the
  // beginning. Growing the list to 300 KiB puts the bad row beyond the 256 KiB mark.
  std::string list = "姓名,wages\n";
  // Counts the lines written so far, the header included, so the bad row added after the loop is
  // on line + 1.
  long line = 1;
  while (list.size() < 300 * 1024) {
    list += "张三,5000\n";
    ++line;
  }
  list += "\xd5\xc5,5000\n";  // GB18030 for 张
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {}, list);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.problems, "-:" + std::to_string(line + 1) + ": bytes that are not UTF-8 text\n");
  EXPECT_EQ(run.out, "");
}

TEST(BadInput, AnUnreadableInputIsBadInput) {
  ScratchFolder folder;
  // The output option follows the input name here, so options are accepted after it too.
  const CommandRun run = RunBatch(folder, {"missing.csv", "-o", "plans.csv"});
  EXPECT_EQ(run.status, 1);
  // A file that cannot be opened has no line to point at, so the message begins with the program's
  // name instead of a file and line.
  EXPECT_EQ(run.problems, "talvesk-batch: cannot open 'missing.csv': No such file or directory\n");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{});
}

TEST(Usage, BadUsageIsStatusTwoAndWritesNothing) {
  // Besides unknown options, these are an option without its value, two inputs, two outputs at
  // once, an encoding name that is not accepted, and a workbook sent to standard output.
  const std::vector<std::string> cases[] = {
      {"--bogus"}, {"-o"}, {"a.csv", "b.csv"}, {"-o", "x.csv", "--xlsx", "y.xlsx"}, {"--encoding", "latin1"},
      {"--xlsx", "-"}, {"-x"},
  };
  for (const auto& args : cases) {
    ScratchFolder folder;
    // The list on standard input is a good one, so only the arguments can make the run fail.
    const CommandRun run = RunBatch(folder, args, "wages\n5000\n");
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
    EXPECT_TRUE(run.err.starts_with(MessageStart(BatchMessage::OfProgram))) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    EXPECT_EQ(folder.Files(), std::vector<std::string>{}) << args[0];
  }
}

// The same facts in either language: the options, the columns from the
// planner's own tables, the statuses, how the language is chosen.
TEST(Usage, HelpExplainsInTheUsersLanguageWithTheColumnsAndStatuses) {
  struct Case {
    Language language;
    std::vector<const char*> parts;
  };
  // Looked for in the help of both languages: option names and the column names, English and
  // Chinese alike, do not depend on the locale.
  const std::vector<const char*> both = {"--keep-going", "--safe-csv", "--encoding", "--xlsx", "工资总额<工薪>/月",
                                         "subsidy_months", "custom_bonus", "自定义年终奖", "生成最佳分配方案 年薪 扣税金额",
                                         "extra_tax", "(￥5,000.00)", "LC_MESSAGES"};
  const Case cases[] = {
      {Language::English,
       {"Usage: talvesk-batch [options] [input file]", "formula", "Exit status:", "0  done", "1  bad input",
        "2  bad usage", "  staff.csv:3: column \"wages\": '5k' is not an amount\n"}},
      {Language::Chinese,
       {"用法：talvesk-batch [选项] [输入文件]", "公式", "退出状态", "0  完成", "1  输入有误", "2  用法错误",
        "  工资表.csv 第3行：列“工资总额”：“5k”不是金额\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts[0]);
    ScratchFolder folder;
    const CommandRun run = RunBatch(folder, {"--help"}, "", {}, c.language);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.problems, "");
    // Each part is searched for separately, so the test fixes what the help says but not the order
    // in which it says it.
    for (const std::vector<const char*>* parts : {&both, &c.parts})
      for (const char* part : *parts) EXPECT_NE(run.out.find(part), std::string::npos) << part;
  }
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// chooses: Chinese when it begins with zh.
TEST(Usage, TheLocaleChoosesTheLanguage) {
  struct Case {
    std::vector<std::string> environment;  // after LANG=C and no LC_ALL or LC_MESSAGES
    bool chinese;
  };
  // The words "-u LANG" are arguments of env itself and remove the variable altogether. An empty
  // LC_ALL is passed over, so LC_MESSAGES decides in that case, whereas LC_ALL=C is a real choice
  // and overrides a Chinese LANG.
  const Case cases[] = {
      {{"LANG=zh_CN.UTF-8"}, true},
      {{}, false},
      {{"LANG=zh_TW.Big5"}, true},
      {{"LANG=en_US.UTF-8"}, false},
      {{"-u", "LANG"}, false},
      {{"LC_ALL=C", "LANG=zh_CN.UTF-8"}, false},
      {{"LC_ALL=zh_CN.GB18030"}, true},
      {{"LC_ALL=", "LC_MESSAGES=zh_CN.UTF-8"}, true},
      {{"LC_MESSAGES=en_US.UTF-8", "LANG=zh_CN.UTF-8"}, false},
      {{"LC_ALL=", "LC_MESSAGES=", "LANG=zh_SG"}, true},
  };
  for (const Case& c : cases) {
    // RunBatch puts these words after its own env command, so this second env has the last say:
    // LANG=C is set first and then replaced by LANG=zh_CN.UTF-8, for example.
    std::vector<std::string> through{"env"};
    through.insert(through.end(), c.environment.begin(), c.environment.end());
    SCOPED_TRACE(::testing::PrintToString(through));
    ScratchFolder folder;
    // An unknown option is enough to bring out a message in the chosen language. RunBatch still
    // sorts the lines by the English summary texts here, which is why the check below reads `err`
    // and not `problems`.
    const CommandRun run = RunBatch(folder, {"--bogus"}, "", through);
    EXPECT_EQ(run.status, 2);
    const Language language = c.chinese ? Language::Chinese : Language::English;
    EXPECT_TRUE(run.err.starts_with(MessageStart(BatchMessage::UnknownOption, language))) << run.err;
  }
}

}  // namespace
