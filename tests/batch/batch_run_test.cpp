// The one batch run, in-process, on hostile lists: its typed result (status,
// counts, each problem by its message's id and parameters, the columns as
// taken, how the list was read), which every front shows in its own way. A
// workbook is read both ways a front reads one, with the build's inflater
// and part by part, to the same result.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "amount_text/amount_text.h"
#include "batch/batch_run.h"
#include "batch/columns.h"
#include "plans/plans_csv.h"
#include "batch/run_text.h"
#include "plans/sample_list.h"
#include "zip/stored_deflater.h"
#include "spreadsheet/workbook_reader.h"
#include "tests/batch/batch_process.h"
#include "tests/batch/memory_file.h"
#include "tests/batch/stored_archive.h"
#include "tests/batch/test_workbooks.h"

// GoogleTest finds PrintTo by the namespace of its argument's type, so both overloads stand
// outside the unnamed namespace below. Without them a failed comparison would not show the fields
// by name.
void PrintTo(const BatchProblem& problem, std::ostream* out) {
  *out << "{kind " << static_cast<int>(problem.kind) << ", line " << problem.line << ", cell '" << problem.cell
       << "', column '" << problem.column << "'";
  for (const MessageParameter& parameter : problem.parameters) *out << ", " << parameter.name << "=" << parameter.value;
  *out << ": " << ProblemText(problem, "staff", Language::English) << "}";
}

void PrintTo(const ColumnReport& column, std::ostream* out) {
  *out << "{" << column.place << ", '" << column.header << "', " << column.input << "}";
}

namespace {

// Keeps everything written to it in one string, for the CSV plans as well as for the sample lists,
// so that no test here needs a file on disk.
class MemoryText final : public ZipSink {
 public:
  std::string text;
  void Put(std::span<const char> bytes) override { text.append(bytes.data(), bytes.size()); }
};

// Every problem as it was heard.
class Heard final : public ProblemListener {
 public:
  std::vector<BatchProblem> problems;
  // Stores a copy at the moment of the call. The tests compare this list with the one in the
  // result, which the run keeps separately and cuts off after a fixed number.
  void Problem(const BatchProblem& problem) override { problems.push_back(problem); }
};

// Whole lets the run read the workbook itself, PartByPart has the caller inflate each part, and
// FromAPipe gives the run no file to go back in. A text list is pushed in pieces whichever is
// chosen.
enum class Reading { Whole, PartByPart, FromAPipe };

// The list planned as a front plans it (a workbook read as `reading` says),
// into CSV plans kept in memory (and in `*plans` when given).
BatchResult Plan(const std::string& list, const BatchOptions& options, Reading reading, Heard& heard,
                 std::string* plansText = nullptr) {
  // The run writes into the plans and the plans into the text, so the three are declared in this
  // order and the text is the last to go.
  MemoryText text;
  PlansCsv plans(text);
  BatchRun run(options, plans, &heard);
  MemoryFile file(list);
  // The run tells the kind of input from its first eight bytes, the full length of the compound
  // file signature used in one case below. A null file stands for input that cannot be read from
  // its end.
  switch (run.Start(std::string_view(list).substr(0, 8), reading == Reading::FromAPipe ? nullptr : &file)) {
    // Seven is odd, so in the UTF-16 list the cuts also fall inside two-byte units, not just
    // inside records.
    case BatchRun::Input::Text:
      // In pieces that cut every record somewhere.
      for (std::size_t at = 0; at < list.size(); at += 7) run.Push(std::string_view(list).substr(at, 7));
      break;
    case BatchRun::Input::Workbook:
      if (reading == Reading::Whole) {
        run.ReadWorkbook();
        break;
      }
      // The run names the part it wants next and ends the loop when it wants no more. The result
      // of Take is handed back to Inflate for each piece, and EndPart is told whether the part was
      // inflated, so the run decides after every part whether reading goes on.
      for (const ZipEntryData* part; run.NextPart(part);) {
        ZipProblem problem;
        const bool inflated = Inflate(file, *part, [&](std::string_view piece) { return run.Take(piece); }, problem);
        if (!run.EndPart(inflated)) break;
      }
      break;
    // Nothing is fed to the run, but it still goes through EndInput and Finish below, which give
    // the result with the reason for the refusal.
    case BatchRun::Input::Refused:
      break;
  }
  run.EndInput();
  std::string problem;
  // The order matters: Keeps is asked after EndInput, and when it says no, the plans are not
  // finished and `written` stays false. That is the outcome expected of a bad row without
  // keepGoing.
  const bool written = run.Keeps() && plans.Finish(problem);
  // Copied whatever `written` says, so a caller should look at the result's status before relying
  // on the text.
  if (plansText) *plansText = text.text;
  return run.Finish(written, "plans.csv");
}

// The hand-made workbook of test_workbooks.h: its first sheet 名单 holds
// `rows` (its second, Old, has the header wages and a row "5k", or
// `oldRows`), hidden when `hidden`.
std::string Workbook(const std::string& rows, const std::string& oldRows = {}, bool hidden = false) {
  std::vector<std::pair<std::string, std::string>> parts = HandMadeWorkbook(rows);
  for (auto& [name, content] : parts) {
    // The part names run against the order of the sheets: sheet1.xml holds the second sheet, Old,
    // and `rows` ends up in sheet2.xml. A problem that names a part therefore says sheet2.xml for
    // the first sheet.
    if (name == "xl/worksheets/sheet1.xml" && !oldRows.empty())
      content = "<worksheet><sheetData>" + oldRows + "</sheetData></worksheet>";
    // Replacing zero characters inserts the attribute just before sheetId="2", inside the entry of
    // the first sheet, 名单. The pattern has to be present, since replace throws when given npos as
    // its position.
    if (name == "xl/workbook.xml" && hidden)
      content.replace(content.find(" sheetId=\"2\""), 0, " state=\"hidden\"");
  }
  return StoredArchive(parts);
}
// `content` begins inside the opening tag, so it brings any further attributes and the closing
// bracket itself: Cell("B2", "><v>1</v>") gives <c r="B2"><v>1</v></c>.
std::string Cell(const std::string& reference, const std::string& content) {
  return "<c r=\"" + reference + "\"" + content + "</c>";
}
// The string stands in the cell itself, so the workbook needs no shared string for it. The text
// goes in unescaped and must already be valid XML content.
std::string Text(const std::string& reference, const std::string& text) {
  return Cell(reference, " t=\"inlineStr\"><is><t>" + text + "</t></is>");
}
// The third column, 备注, is no pay item: it is there to show a column that only passes through.
const std::string kHeaderRow = "<row r=\"1\">" + Text("A1", "name") + Text("B1", "wages") + Text("C1", "备注") + "</row>";

// These are positions in the planner's own table of input columns, so they have to be changed
// along with the order of that table.
constexpr int kWages = 0, kHousingFund = 4;  // in kInputColumns
// Each entry gives the column's place counted from 1, its header as written, and its index among
// the input columns, or -1 for a column that is no pay item.
const std::vector<ColumnReport> kNameWages = {{1, "name", -1}, {2, "wages", kWages}};
const std::vector<ColumnReport> kWorkbookColumns = {{1, "name", -1}, {2, "wages", kWages}, {3, "备注", -1}};
// In order: whether the list is a workbook, its encoding, its delimiter, its sheet, and whether
// that sheet was asked for by name. A further number, where given, counts the sheets passed by. A
// workbook is expected with UTF-8 and a comma in the second and third places.
const InputRead kUtf8Commas = {false, Encoding::Utf8, ',', {}, false};
const InputRead kFirstSheet = {true, Encoding::Utf8, ',', "名单", false};
// A first row that names no pay item, as on a sheet of instructions. Such a sheet is passed by
// when no sheet was asked for, but is a problem when it was asked for by name.
const std::string kNotes = "<row r=\"1\">" + Text("A1", "填表说明") + "</row>";

struct Case {
  const char* name;
  std::string list;
  BatchOptions options;
  ExitStatus status;
  // The first figure is the rows read, the second the rows planned, the fifth the bad rows and the
  // last the problems. In the case with four rows of which two are bad, that gives 4, 2 and, at
  // the end, 2, 0, 2.
  BatchCounts counts;
  std::vector<BatchProblem> problems;
  std::vector<ColumnReport> columns;
  // Empty when no sheet was settled on, when reading a workbook broke off, or when the input was
  // refused. The columns can still be filled then, as in the case of the mismatched end tag, where
  // the header row had been taken before the error.
  std::optional<InputRead> read;
  bool written;
};

// An empty `sheet` asks for no particular sheet, and the run then picks one by its header row.
BatchOptions Options(bool keepGoing = false, std::string sheet = {}) {
  BatchOptions options;
  options.inputName = "staff";
  options.keepGoing = keepGoing;
  options.sheet = std::move(sheet);
  return options;
}

TEST(BatchRun, GivesEachFrontTheSameTypedResult) {
  // Converting to UTF-16LE by that name writes no byte-order mark, so the two bytes are put in
  // front by hand.
  const std::string utf16 = "\xFF\xFE" + Converted("name\twages\n张三\t5000\n", "UTF-16LE");
  // A blank line is not counted as a row, so the good list has one row. The line break inside a
  // quoted cell is shown in the problem's value as a backslash and n. A header problem leaves the
  // rows at zero and the columns empty. Of the two formulas without a saved value, only B2 is a
  // problem, as it is in a pay item; C2 passes through and is just counted, in the sixth figure. A
  // row without a number of its own takes the next one, so the cell 2B is reported in row 2.
  const Case cases[] = {
      {"a good list", "name,wages\n张三,5000\n\n", Options(), ExitStatus::Done, {1, 1, 0, 0, 0, 0, 0}, {}, kNameWages,
       kUtf8Commas, true},
      {"UTF-16 by tabs, as Unicode text", utf16, Options(), ExitStatus::Done, {1, 1, 0, 0, 0, 0, 0}, {}, kNameWages,
       InputRead{false, Encoding::Utf16Le, '\t', {}, false}, true},
      {"bad cells kept going, the window's messages counted",
       "wages,公积金,custom_bonus\n5k,0,\n6000,\"a\nb\",\n0,0,\n-1,,1\n", Options(true), ExitStatus::BadInput,
       {4, 2, 2, 1, 2, 0, 2},
       {{BatchMessage::NotAnAmount, 2, "", "wages", {{"value", "5k"}}},
        {BatchMessage::NotAnAmount, 3, "", "公积金", {{"value", "a\\nb"}}}},
       {{1, "wages", kWages}, {2, "公积金", kHousingFund}, {3, "custom_bonus", static_cast<int>(kCustomBonus)}}, kUtf8Commas,
       true},
      {"cells as spreadsheets write them, a dress not read refused by its cell",
       "name,wages\n张三,\"￥5,000.00\"\n李四,(-￥500)\n", Options(true), ExitStatus::BadInput,
       {2, 1, 0, 0, 1, 0, 1}, {{BatchMessage::NotAnAmount, 3, "", "wages", {{"value", "(-￥500)"}}}}, kNameWages,
       kUtf8Commas, true},
      {"a bad row, and nothing kept without keep going", "name,wages\na,5000,extra\n", Options(),
       ExitStatus::BadInput, {1, 0, 0, 0, 1, 0, 1},
       {{BatchMessage::ExtraCells, 2, "", "", {{"cells", "3"}, {"width", "2"}}}}, kNameWages, kUtf8Commas, false},
      {"a slip of a header", "name,wages,houseing_fund\n", Options(), ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 1},
       {{BatchMessage::NearlyNames, 1, "", "houseing_fund", {{"item", "housing_fund"}, {"label", "公积金/月"}}}}, {},
       kUtf8Commas, false},
      {"plans fed back", "name,wages,Annual Income,best_monthly\n", Options(), ExitStatus::BadInput,
       {0, 0, 0, 0, 0, 0, 1}, {{BatchMessage::PlansFedBack, 1, "", "Annual Income", {{"other", "best_monthly"}}}}, {},
       kUtf8Commas, false},
      {"no header row", "\r\n\n", Options(), ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 1},
       {{BatchMessage::NoHeaderRow}}, {}, kUtf8Commas, false},
      {"a workbook's formulas never saved, in a pay item and passing through",
       Workbook(kHeaderRow + "<row r=\"2\">" + Text("A2", "张三") + Cell("B2", "><f>A1</f><v/>") +
                Cell("C2", "><f>B2</f><v></v>") + "</row>"),
       Options(true), ExitStatus::BadInput, {1, 0, 0, 0, 1, 1, 1},
       {{BatchMessage::NeverSaved, 2, "B2", "wages"}}, kWorkbookColumns, kFirstSheet, true},
      {"a workbook whose XML is not well-formed", Workbook(kHeaderRow + "<row><c><v>5000</v></x></row>"), Options(),
       ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 1},
       {{BatchMessage::XmlEndTagMismatch, 0, "", "",
         {{"part", "xl/worksheets/sheet2.xml"}, {"name", "x"}, {"start", "c"}}}},
       kWorkbookColumns, std::nullopt, false},
      {"a workbook's row with a cell that is none", Workbook(kHeaderRow + "<row>" + Cell("2B", "><v>1</v>") + "</row>"),
       Options(), ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 1},
       {{BatchMessage::NotACell, 0, "", "", {{"sheet", "名单"}, {"row", "2"}, {"value", "2B"}}}}, kWorkbookColumns,
       std::nullopt, false},
      {"a workbook's sheet asked for by its name", Workbook(kHeaderRow), Options(false, "Old"), ExitStatus::BadInput,
       {1, 0, 0, 0, 1, 0, 1}, {{BatchMessage::NotAnAmount, 2, "A2", "wages", {{"value", "5k"}}}},
       {{1, "wages", kWages}}, InputRead{true, Encoding::Utf8, ',', "Old", true}, false},
      {"a workbook without the sheet asked for", Workbook(kHeaderRow), Options(false, "工资"), ExitStatus::BadInput,
       {0, 0, 0, 0, 0, 0, 1},
       {{BatchMessage::NoSuchSheet, 0, "", "", {{"sheet", "工资"}, {"sheets", "\"名单\", \"Old\""}}}}, {}, std::nullopt,
       false},
      {"a workbook's sheet asked for by its name, though its header names no pay item", Workbook(kNotes),
       Options(false, "名单"), ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 1}, {{BatchMessage::NoPayItem, 1}},
       {}, InputRead{true, Encoding::Utf8, ',', "名单", true}, false},
      {"a workbook's sheet asked for regardless of case", Workbook(kNotes), Options(false, "OLD"),
       ExitStatus::BadInput, {1, 0, 0, 0, 1, 0, 1}, {{BatchMessage::NotAnAmount, 2, "A2", "wages", {{"value", "5k"}}}},
       {{1, "wages", kWages}}, InputRead{true, Encoding::Utf8, ',', "Old", true}, false},
      // Were the notes read past their header row, the cell that is none would refuse the workbook.
      {"a workbook's first sheet of notes passed by at its header row",
       Workbook(kNotes + "<row r=\"2\">" + Cell("1A", "><v>1</v>") + "</row>"), Options(), ExitStatus::BadInput,
       {1, 0, 0, 0, 1, 0, 1}, {{BatchMessage::NotAnAmount, 2, "A2", "wages", {{"value", "5k"}}}},
       {{1, "wages", kWages}}, InputRead{true, Encoding::Utf8, ',', "Old", false, 1}, false},
      {"a workbook whose list is hidden and whose other sheet names no pay item",
       Workbook(kHeaderRow, "<row r=\"3\">" + Text("A3", "name") + Text("B3", " ") + "</row>", true), Options(),
       ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 3},
       {{BatchMessage::NoListSheet},
        {BatchMessage::HiddenSheetHeader, 0, "", "", {{"sheet", "名单"}, {"row", "1"}, {"cells", "\"name\", \"wages\", \"备注\""}}},
        {BatchMessage::SheetHeader, 0, "", "", {{"sheet", "Old"}, {"row", "3"}, {"cells", "\"name\""}}}},
       {}, std::nullopt, false},
      {"a workbook whose only header nearly names a pay item, told as the planner tells it",
       Workbook(kNotes, "<row r=\"1\">" + Text("A1", "name") + Text("B1", "houseing_fund") + "</row>"), Options(),
       ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 3},
       {{BatchMessage::NoListSheet},
        {BatchMessage::SheetHeader, 0, "", "", {{"sheet", "名单"}, {"row", "1"}, {"cells", "\"填表说明\""}}},
        {BatchMessage::SheetHeaderNearly, 0, "", "houseing_fund",
         {{"sheet", "Old"}, {"row", "1"}, {"cells", "\"name\", \"houseing_fund\""}, {"item", "housing_fund"},
          {"label", "公积金/月"}}}},
       {}, std::nullopt, false},
      {"an archive too short", "PK\3\4", Options(), ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 1},
       {{BatchMessage::ZipTooShort}}, {}, std::nullopt, false},
      {"a compound file of neither kind", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), Options(),
       ExitStatus::BadInput, {0, 0, 0, 0, 0, 0, 1}, {{BatchMessage::CompoundFile}}, {}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool workbook = c.list.starts_with("PK");
    for (const Reading reading : {Reading::Whole, Reading::PartByPart}) {
      // The two ways of reading differ for archives alone, so a text list or a compound file is
      // run once.
      if (reading == Reading::PartByPart && !workbook) continue;
      Heard heard;
      const BatchResult result = Plan(c.list, c.options, reading, heard);
      EXPECT_EQ(result.status, c.status);
      EXPECT_EQ(result.counts, c.counts);
      EXPECT_EQ(result.problems, c.problems);
      EXPECT_EQ(heard.problems, c.problems);  // each as it was found
      EXPECT_EQ(result.columns, c.columns);
      EXPECT_EQ(result.read, c.read);
      EXPECT_EQ(result.written, c.written);
      // The name given to Finish is returned even when nothing was written, so `written` is the
      // field that tells whether there is an output.
      EXPECT_EQ(result.output, "plans.csv");
    }
  }
}

// A workbook on a pipe cannot be read at its end, where its directory is.
TEST(BatchRun, RefusesAWorkbookFromAPipe) {
  Heard heard;
  const BatchResult result = Plan(Workbook(kHeaderRow), Options(), Reading::FromAPipe, heard);
  EXPECT_EQ(result.status, ExitStatus::BadInput);
  // The workbook is well-formed and goes through the same Plan as the others, so the missing file
  // is the one cause of this problem. Its line, cell and column keep their defaults, as the list
  // was never read.
  EXPECT_EQ(result.problems, std::vector<BatchProblem>{{BatchMessage::WorkbookFromPipe}});
  EXPECT_EQ(result.read, std::nullopt);
}

// A list of more bad rows than a run keeps: each is heard and counted, the
// first kept, so that the result stays small however many there are.
TEST(BatchRun, KeepsTheFirstProblemsAndCountsThemAll) {
  std::string list = "wages\n";
  // Each row has a single bad cell, so rows, bad rows and problems are all the same number, 100
  // more than the run keeps.
  const long rows = static_cast<long>(kKeptProblems) + 100;
  for (long row = 0; row < rows; ++row) list += "5k\n";
  Heard heard;
  const BatchResult result = Plan(list, Options(), Reading::Whole, heard);
  EXPECT_EQ(result.counts.problems, rows);
  EXPECT_EQ(result.counts.bad, rows);
  EXPECT_EQ(heard.problems.size(), static_cast<std::size_t>(rows));
  // Checked with ASSERT because taking the last element below needs a list that is not empty.
  ASSERT_EQ(result.problems.size(), kKeptProblems);
  EXPECT_EQ(result.problems.back().line, static_cast<long>(kKeptProblems) + 1);
}

// The year's tax totalled as a reader of the plans would total it: each
// row's figure as its text reads back, in the rows' order. A rejected custom
// plan and a row of 输入有误 add what their cells show.
TEST(BatchRun, TotalsTheYearsTaxAsThePlansShowIt) {
  // Row 5 asks for 999999 a month out of a yearly income of 20000 * 12 = 240000, so its custom
  // plan is rejected. Rows 1, 2 and 6 have custom figures that fit their income, row 3 has wages
  // of zero, and row 4 has no custom figures at all.
  const std::string list =
      "工号,wages,housing_fund,custom_monthly,custom_bonus\n"
      "1,8000.5,800.25,,30000\n2,15000.75,1200,9000,\n3,0,,,\n4,3000,,,\n5,20000,,999999,\n6,12345.67,,4000,\n";
  Heard heard;
  std::string plans;
  const BatchResult result = Plan(list, Options(), Reading::Whole, heard, &plans);
  ASSERT_EQ(result.status, ExitStatus::Done);
  // Makes sure the list really contains a rejected plan; otherwise the totals could agree without
  // that path being tried.
  ASSERT_EQ(result.counts.customRejected, 1);
  // The plans' cells hold no comma or quote here: each line split at its commas.
  std::vector<std::vector<std::string>> rows;
  for (std::size_t at = 3; at < plans.size();) {  // after the byte-order mark
    const std::size_t end = plans.find("\r\n", at);
    std::vector<std::string>& row = rows.emplace_back();
    for (std::size_t cell = at;;) {
      // The comma found may belong to a later line, or there may be none left. Capping it at `end`
      // makes the last cell stop at its own line, and that is also what ends the loop.
      const std::size_t comma = std::min(plans.find(',', cell), end);
      row.push_back(plans.substr(cell, comma - cell));
      if (comma == end) break;
      cell = comma + 1;
    }
    at = end + 2;
  }
  // Looks the column up by its header, so the test does not depend on the order of the output
  // columns. The name has to exist: otherwise the result is the header's length, one past the last
  // cell.
  const auto column = [&](std::string_view name) {
    return std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin();
  };
  PlanTotals expected;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    // The amount is read from the printed cell, not taken from the run, so any rounding done for
    // display is part of the expected total. It is added before the check below because rows
    // without a custom plan count towards the best tax too.
    expected.bestTax += ParseAmount(row[column("best_annual_tax")]);
    // An empty cell means there is no custom plan to add: rows 3 and 4 gave no figures and the
    // plan of row 5 was rejected. That leaves rows 1, 2 and 6, the three expected below.
    if (row[column("plan_annual_tax")].empty()) continue;
    ++expected.customPlans;
    expected.customTax += ParseAmount(row[column("plan_annual_tax")]);
    expected.extraTax += ParseAmount(row[column("extra_tax")]);
  }
  EXPECT_EQ(expected.customPlans, 3);
  EXPECT_EQ(result.totals, expected);
}

// The page's sample lists, as CSV and as a workbook (its sheet in stored
// blocks, read by the build's inflater and part by part): planned without a
// problem, the custom figures of both kinds planned.
TEST(SampleList, PlansWithoutAProblem) {
  MemoryText csv, workbook;
  WriteSampleCsv(csv);
  // The deflater writes to the same sink as the workbook, so the compressed data lands in its
  // place between the archive's other bytes.
  StoredDeflater deflater(workbook);
  WriteSampleWorkbook(workbook, deflater);
  const struct {
    const char* name;
    // A reference, so the table holds no copy: both texts must be written before it is built and
    // must outlive the loop.
    const std::string& list;
    Reading reading;
  } lists[] = {{"CSV", csv.text, Reading::Whole}, {"a workbook", workbook.text, Reading::Whole},
               {"a workbook part by part", workbook.text, Reading::PartByPart}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    Heard heard;
    const BatchResult result = Plan(list.list, Options(), list.reading, heard);
    EXPECT_EQ(result.status, ExitStatus::Done);
    // Three rows read, three planned, and zero for everything that would point to a row needing
    // attention.
    EXPECT_EQ(result.counts, (BatchCounts{3, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(heard.problems, std::vector<BatchProblem>{});
    // Two of the three sample rows carry custom figures that were accepted.
    EXPECT_EQ(result.totals.customPlans, 2);
    EXPECT_EQ(result.columns.size(), 7u);
  }
}

}  // namespace
