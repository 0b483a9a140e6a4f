// Staff lists in the forms spreadsheets save them: encodings, quoting, line
// ends, columns in any order or missing, headers in either language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/batch/batch_process.h"

namespace {

std::string ToGb18030(const std::string& utf8) { return Converted(utf8, "GB18030"); }

// A list with names in Chinese, long enough that the 256 KiB reads of the
// planner split some multi-byte characters (2 and 4 bytes in GB18030).
std::string LongChineseList() {
  // The Chinese labels of the wages and fund columns also decide the language of the result
  // headings, which the test below expects in Chinese.
  std::string csv = "工号,姓名,部门,工资总额<工薪>/月,公积金/月\r\n";
  // 𠀀 and 𠀁 lie beyond the Basic Multilingual Plane, so they take four bytes in GB18030 and in
  // UTF-8 alike; the other names mix in shorter characters.
  const char* const names[] = {"张三", "李四", "王五", "䶮仔", "𠀀𠀁", "欧阳娜娜"};
  // The row number picks the name and the wages, so a row can be foretold: 3 gives 䶮仔 with 3003.5.
  for (int i = 0; i < 20000; ++i)
    csv += std::to_string(i) + "," + names[i % 6] + ",数学系," + std::to_string(3000 + i) + ".5,100\r\n";
  return csv;
}

TEST(Encodings, Gb18030AndUtf8WithOrWithoutTheMarkGiveTheSameOutput) {
  ScratchFolder folder;
  const std::string utf8 = LongChineseList();
  ASSERT_GT(utf8.size(), 2u * 256 * 1024);
  WriteFile(folder / "utf8.csv", utf8);
  WriteFile(folder / "bom.csv", "\xEF\xBB\xBF" + utf8);
  WriteFile(folder / "gb.csv", ToGb18030(utf8));
  const CommandRun reference = RunBatch(folder, {"utf8.csv"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  ASSERT_TRUE(reference.out.starts_with("\xEF\xBB\xBF工号,姓名,部门,工资总额<工薪>/月,公积金/月,生成最佳分配方案 年薪 税前收入"));
  EXPECT_NE(reference.out.find("\r\n3,䶮仔,数学系,3003.5,100,34842.00,"), std::string::npos);
  EXPECT_NE(reference.out.find("\r\n4,𠀀𠀁,数学系,"), std::string::npos);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"bom.csv"}, {"gb.csv"}, {"--encoding", "gb18030", "gb.csv"}, {"--encoding=UTF-8", "utf8.csv"}}) {
    const CommandRun run = RunBatch(folder, args);
    EXPECT_EQ(run.status, 0) << args.back() << run.err;
    EXPECT_TRUE(run.out == reference.out) << args.back();
  }
}

TEST(Encodings, OutputIsUtf8WithTheMarkAndCrlf) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {}, "name,wages\n张三,5000\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "\xEF\xBB\xBFname,wages,annual_income,best_monthly,best_bonus,best_monthly_tax,best_bonus_tax,"
            "best_annual_tax,best_monthly_rate,best_monthly_deduction,best_bonus_rate,best_bonus_deduction,status\r\n"
            "张三,5000,60000.00,4000.00,12000.00,175.00,1175.00,3275.00,10.00 %,25.00,10.00 %,25.00,\r\n");
}

TEST(Encodings, AGb18030MarkIsDropped) {
  ScratchFolder folder;
  WriteFile(folder / "gb.csv", "\x84\x31\x95\x33" + ToGb18030("姓名,wages\n张三,5000\n"));
  const CommandRun run = RunBatch(folder, {"--encoding", "gb18030", "gb.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("\xEF\xBB\xBF姓名,wages,")) << run.out;
}

TEST(CsvForms, QuotedCellsPassThroughAndAreQuotedAgain) {
  ScratchFolder folder;
  const std::string input =
      "name,note,wages\r\n"
      "\"李,四\",\"say \"\"hi\"\"\",\"5,000.00\"\r\n"
      "\"王\r\n五\",\"two\nlines\", 5000 \r\n"
      " 赵六 ,plain,5000\r\n";
  WriteFile(folder / "staff.csv", input);
  const CommandRun run = RunBatch(folder, {"staff.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\r\n\"李,四\",\"say \"\"hi\"\"\",\"5,000.00\",60000.00,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\r\n\"王\r\n五\",\"two\nlines\", 5000 ,60000.00,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\r\n 赵六 ,plain,5000,60000.00,"), std::string::npos) << run.out;
  const auto records = CsvRecordsOf(run.out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2][0], "王\r\n五");
}

// The line of a message is the physical line where the record starts, across
// line breaks inside cells, blank lines and every kind of line end.
// The list the Windows build's test plans under Wine, with the output it must
// match byte for byte: kept here the Linux program's own.
TEST(CsvForms, TheSharedListGivesTheSharedPlans) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {std::string(TALVESK_BATCH_DATA) + "/staff.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadFile(std::string(TALVESK_BATCH_DATA) + "/staff_plans.csv"));
}

// The same list saved as a spreadsheet's "Unicode text": UTF-16 with its
// byte-order mark, cells separated by tabs.
TEST(CsvForms, TheSharedListAsUnicodeTextGivesTheSharedPlans) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {std::string(TALVESK_BATCH_DATA) + "/staff_unicode.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ReadFile(std::string(TALVESK_BATCH_DATA) + "/staff_plans.csv"));
}

// Currency-formatted cells as a spreadsheet saves them ("￥12,000.00",
// "(500.00)", ５０００元, "RMB 9,000"), in "CSV UTF-8" (with its mark) and in
// "CSV (逗号分隔)" (GB18030, no mark): the plans of the same list in plain
// figures, each amount cell passing through as the list wrote it. The Windows
// build's test and the page's plan the same list to the same bytes.
TEST(CsvForms, CurrencyFormattedCellsPlanAsPlainFigures) {
  const std::string data = TALVESK_BATCH_DATA;
  const std::string forms = ReadFile(data + "/staff_excel_forms.csv");
  const std::string plans = ReadFile(data + "/staff_excel_forms_plans.csv");
  ScratchFolder folder;
  WriteFile(folder / "utf8.csv", forms);
  WriteFile(folder / "gb.csv", ToGb18030(forms.substr(3)));
  for (const char* list : {"utf8.csv", "gb.csv"}) {
    const CommandRun run = RunBatch(folder, {list});
    EXPECT_EQ(run.status, 0) << list << run.err;
    EXPECT_TRUE(run.out == plans) << list << run.out;
  }
  const CommandRun plain = RunBatch(folder, {data + "/staff_excel_forms_plain.csv"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  auto expected = CsvRecordsOf(plain.out);
  const auto written = CsvRecordsOf(forms);
  ASSERT_EQ(expected.size(), written.size());
  for (std::size_t row = 1; row < written.size(); ++row)
    for (std::size_t cell = 3; cell <= 7; ++cell) expected[row][cell] = written[row][cell];  // the pay items
  EXPECT_EQ(CsvRecordsOf(plans), expected);
}

TEST(CsvForms, LineNumbersCountPhysicalLines) {
  struct Ends {
    const char* name;
    const char* end;
  };
  for (const Ends& ends : {Ends{"LF", "\n"}, Ends{"CRLF", "\r\n"}, Ends{"CR", "\r"}}) {
    SCOPED_TRACE(ends.name);
    const std::string e = ends.end;
    ScratchFolder folder;
    WriteFile(folder / "staff.csv", "name,wages" + e + "\"a" + e + "b" + e + "c\",1" + e + e + "x,5k" + e +
                                        "y,\"6" + e + "k\"" + e + "z,7k");
    const CommandRun run = RunBatch(folder, {"staff.csv"});
    EXPECT_EQ(run.status, 1);
    const std::string cell6 = e == "\n" ? "6\\nk" : e == "\r" ? "6\\rk" : "6\\r\\nk";
    EXPECT_EQ(run.problems, "staff.csv:6: column \"wages\": '5k' is not an amount\n"
                       "staff.csv:7: column \"wages\": '" + cell6 + "' is not an amount\n"
                       "staff.csv:9: column \"wages\": '7k' is not an amount\n");
  }
}

TEST(Columns, MissingItemsAreZeroAndOtherColumnsStayInPlace) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {}, "id, Wages ,dept,HOUSING_FUND,extra\n7,5500,maths,500,x\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = CsvRecordsOf(run.out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][0], "id");
  EXPECT_EQ(records[0][1], " Wages ");
  EXPECT_EQ(records[0][4], "extra");
  EXPECT_EQ(records[0][5], "annual_income");
  EXPECT_EQ(records[0].back(), "status");
  EXPECT_EQ(records[1][2], "maths");
  EXPECT_EQ(records[1][4], "x");
  EXPECT_EQ(CellOf(records, 0, "annual_income"), "60000.00");
  EXPECT_EQ(records[0].size(), 5u + 10 + 1);  // no custom columns: no custom plan
}

TEST(Columns, OneCustomColumnBringsTheCustomPlan) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {}, "wages,custom_bonus\n5000,10000\n5000,\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = CsvRecordsOf(run.out);
  EXPECT_EQ(CellOf(records, 0, "plan_monthly"), "4166.67");
  EXPECT_EQ(CellOf(records, 0, "extra_tax"), "100.00");
  // No custom figure given: no custom plan in that row.
  EXPECT_EQ(CellOf(records, 1, "plan_monthly"), "");
  EXPECT_EQ(CellOf(records, 1, "extra_tax"), "");
  EXPECT_EQ(CellOf(records, 1, "status"), "");
}

TEST(Columns, ShortRowsAreFilledAndBlankRowsSkipped) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {}, "name,wages,office_remuneration\n\na,5000\n,,\n  , \nb,5000,0,,\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = CsvRecordsOf(run.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][0], "a");
  EXPECT_EQ(records[1][2], "");
  EXPECT_EQ(records[2][0], "b");
  EXPECT_EQ(records[2].size(), records[0].size());
}

TEST(Columns, ResultNamesFollowTheLanguageOfTheHeaders) {
  struct Case {
    const char* header;
    const char* firstResult;
    const char* status;
  };
  const Case cases[] = {
      {"name,wages", "annual_income", "status"},
      {"姓名,工资总额<工薪>/月", "生成最佳分配方案 年薪 税前收入", "状态"},
      {"姓名,wages,housing_fund,社保金/月", "annual_income", "status"},  // more English keys
      {"姓名,wages,社保金/月", "生成最佳分配方案 年薪 税前收入", "状态"},  // a tie: the text decides
      {"name,id,wages", "annual_income", "status"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const CommandRun run = RunBatch(folder, {}, std::string(c.header) + "\n1,2\n");
    ASSERT_EQ(run.status, 0) << c.header << run.err;
    const auto records = CsvRecordsOf(run.out);
    const std::size_t width = std::count(c.header, c.header + std::strlen(c.header), ',') + 1;
    EXPECT_EQ(records[0][width], c.firstResult) << c.header;
    EXPECT_EQ(records[0].back(), c.status) << c.header;
  }
}

TEST(Columns, AHeaderAloneGivesAHeaderAlone) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {}, "name,wages,custom_monthly");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = CsvRecordsOf(run.out);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].size(), 3u + 20 + 1);
}

TEST(Output, AFileIsWrittenWholeAndStandardOutputStaysEmpty) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", "wages\n5000\n");
  WriteFile(folder / "plans.csv", "old");
  const CommandRun run = RunBatch(folder, {"-o", "plans.csv", "staff.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(CellOf(CsvRecordsOf(ReadFile(folder / "plans.csv")), 0, "annual_income"), "60000.00");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"plans.csv", "staff.csv"}));
  const CommandRun piped = RunBatch(folder, {"--output=-", "-"}, "wages\n5000\n");
  EXPECT_EQ(piped.out, ReadFile(folder / "plans.csv"));
}

}  // namespace
