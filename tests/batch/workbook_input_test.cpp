// Staff lists kept as workbooks (XLSX), read by the real executable: the same
// list as CSV gives the same output to the byte, and cells that are not the
// amounts they may look like are refused, named in A1 form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/batch/batch_process.h"
#include "tests/batch/stored_archive.h"
#include "tests/batch/test_workbooks.h"

namespace {

// A list as a clerk keeps it: names as shared or inline strings, a staff
// number, amounts with a binary tail behind the figure shown
// (600.0000000000001 shows as 600, 0.1 + 0.2 as 0.3), empty cells, a
// formula by its saved value and a date in a column of its own.
const TestSheet kStaff = {
    {Str("工号"), Str("姓名"), Str("wages"), Str("housing_fund"), Str("入职日期"), Str("custom_bonus")},
    {Num(1001), Str("张三"), Num(600.0000000000001), {}, Date(2024, 3, 1), Num(10000)},
    {Num(1002), Str("李四"), Num(0.1 + 0.2), Num(100), {}, {}},
    {Num(1003), Str("王 五"), Formula("=C2*2", 1200.0000000000002), Num(1e-7), Date(1999, 12, 31), {}},
    {},
    {Num(1004), Str("say \"hi\", <b>"), Num(6780.08), Num(120.5), {}, Num(1.5e7)},
};
// The same list as a spreadsheet shows it, saved as CSV.
const char kStaffCsv[] =
    "工号,姓名,wages,housing_fund,入职日期,custom_bonus\r\n"
    "1001,张三,600,,2024-03-01,10000\r\n"
    "1002,李四,0.3,100,,\r\n"
    "1003,王 五,1200,1E-07,1999-12-31,\r\n"
    "\r\n"
    "1004,\"say \"\"hi\"\", <b>\",6780.08,120.5,,15000000\r\n";

// A second sheet that would fail the run if it were read.
const TestSheet kOther = {{Str("wages")}, {Str("5k")}};

TEST(WorkbookInput, TheSameListAsCsvGivesTheSameOutput) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", kStaffCsv);
  WriteWorkbook(folder / "shared.xlsx", {kStaff, kOther});
  WriteWorkbook(folder / "inline.xlsx", {kStaff, kOther}, {.inlineStrings = true});
  const CommandRun reference = RunBatch(folder, {"staff.csv"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  ASSERT_NE(reference.out.find("\r\n1001,张三,600,,2024-03-01,10000,7200.00,"), std::string::npos) << reference.out;
  for (const char* workbook : {"shared.xlsx", "inline.xlsx"}) {
    const CommandRun run = RunBatch(folder, {workbook});
    EXPECT_EQ(run.status, 0) << workbook << run.err;
    EXPECT_TRUE(run.out == reference.out) << workbook << "\n" << run.out;
    EXPECT_NE(run.summary.find("as a workbook (XLSX), its first sheet \"Sheet1\""), std::string::npos) << run.summary;
    // A workbook named as anything is still read as one, from standard input too.
    std::filesystem::copy_file(folder / workbook, folder / "list.csv",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(RunBatch(folder, {"list.csv"}).out == reference.out) << workbook;
    EXPECT_TRUE(RunBatch(folder, {}, ReadFile(folder / workbook)).out == reference.out) << workbook;
  }
}

// A sheet longer than a few of the reader's buffers (inflated beside the
// reading): read to its end as its CSV is, and, stored by hand with a fault
// near its start, refused there without reading the rest.
TEST(WorkbookInput, ALongSheetReadsAsItsCsvAndStopsAtItsFault) {
  ScratchFolder folder;
  TestSheet sheet = {{Str("工号"), Str("wages"), Str("housing_fund")}};
  std::string csv = "工号,wages,housing_fund\r\n", rows;
  for (int i = 1; i <= 8000; ++i) {
    const double wages = 5000 + i % 300 + 0.5;
    sheet.push_back({Str("T" + std::to_string(i)), Num(wages), Num(i % 7 * 100)});
    csv += "T" + std::to_string(i) + "," + std::to_string(5000 + i % 300) + ".5," + std::to_string(i % 7 * 100) + "\r\n";
    const std::string r = std::to_string(i + 1), cell = i == 2 ? "1A" : "A" + r;
    rows += "<row r=\"" + r + "\"><c r=\"" + cell + "\"><v>" + std::to_string(wages) + "</v></c></row>";
  }
  WriteWorkbook(folder / "long.xlsx", {sheet});
  WriteFile(folder / "long.csv", csv);
  const CommandRun run = RunBatch(folder, {"long.xlsx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out == RunBatch(folder, {"long.csv"}).out);
  WriteArchive(folder / "fault.xlsx",
               HandMadeWorkbook("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>wages</t></is></c></row>" + rows));
  const CommandRun fault = RunBatch(folder, {"fault.xlsx"});
  EXPECT_EQ(fault.status, 1);
  EXPECT_NE(fault.err.find("row 3: '1A' is not a cell"), std::string::npos) << fault.err;
}

// The workbooks the page's test plans too, and their plans to the byte: the
// list the Windows build's test plans under Wine, as a workbook of text cells
// (inline strings, a line break kept as _x000D_ and a line feed), and kStaff
// with its second sheet as WriteWorkbook saves it (shared strings, numbers
// with binary tails, a formula, dates).
TEST(WorkbookInput, TheSharedWorkbooksGiveTheirPlans) {
  const std::pair<const char*, const char*> cases[] = {
      {"staff_text_cells.xlsx", "staff_plans.csv"},
      {"staff_workbook.xlsx", "staff_workbook_plans.csv"},
  };
  for (const auto& [workbook, plans] : cases) {
    ScratchFolder folder;
    const CommandRun run = RunBatch(folder, {std::string(TALVESK_BATCH_DATA) + "/" + workbook});
    EXPECT_EQ(run.status, 0) << workbook << run.err;
    EXPECT_EQ(run.out, ReadFile(std::string(TALVESK_BATCH_DATA) + "/" + plans)) << workbook;
  }
}

// A hand-made workbook of the sheet's `rows` read, which must plan as the
// same list saved as the CSV `csv` does.
CommandRun ReadAsCsv(ScratchFolder& folder, const std::string& rows, const std::string& csv) {
  WriteArchive(folder / "staff.xlsx", HandMadeWorkbook(rows));
  WriteFile(folder / "staff.csv", csv);
  CommandRun run = RunBatch(folder, {"staff.xlsx"});
  EXPECT_EQ(run.status, 0) << rows << run.err;
  EXPECT_EQ(run.out, RunBatch(folder, {"staff.csv"}).out) << rows;
  return run;
}

TEST(WorkbookInput, HandMadePartsAreReadAsASpreadsheetReadsThem) {
  // The first sheet in the workbook's order is its second part; element names
  // with a namespace prefix; rows and cells without references; an escaped
  // character and rich text with a phonetic guide.
  ScratchFolder folder;
  const std::string rows =
      "<row><c t=\"inlineStr\"><is><t>name</t></is></c><c t=\"inlineStr\"><is><t>wages</t></is></c></row>"
      "<row><c t=\"inlineStr\"><is><r><t>张</t></r><r><t>三_x000D_</t></r><rPh><t>zhang</t></rPh></is></c>"
      "<c t=\"str\"><f>\"5\"&amp;\"000\"</f><v>5000</v></c></row>";
  const CommandRun run = ReadAsCsv(folder, rows, "name,wages\r\n\"张三\r\",5000\r\n");
  EXPECT_NE(run.summary.find("its first sheet \"名单\""), std::string::npos) << run.summary;
}

// Cells named in any order: one before a cell already read (the header's
// name after its wages), one named twice (the last stands), a reference in
// lower case, and one naming another row (its column counts, as in a
// spreadsheet), beside rows of the common order with a gap.
TEST(WorkbookInput, CellsAreReadByTheColumnTheyName) {
  ScratchFolder folder;
  const std::string rows =
      "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>wages</t></is></c>"
      "<c r=\"A1\" t=\"inlineStr\"><is><t>name</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>note</t></is></c></row>"
      "<row r=\"2\"><c r=\"b2\"><v>4000</v></c><c r=\"A2\" t=\"inlineStr\"><is><t>甲</t></is></c>"
      "<c r=\"B2\"><v>5000</v></c></row>"
      "<row r=\"3\"><c r=\"A7\" t=\"inlineStr\"><is><t>乙</t></is></c><c r=\"B3\"><v>6000</v></c></row>"
      "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>丙</t></is></c><c r=\"C4\"><v>7</v></c></row>"
      "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>丁,戊</t></is></c><c r=\"B5\"><v>8000</v></c></row>";
  ReadAsCsv(folder, rows, "name,wages,note\r\n甲,5000,\r\n乙,6000,\r\n丙,,7\r\n\"丁,戊\",8000,\r\n");
}

// One row in the form spreadsheet programs write it and in the other forms
// XML allows (read another way), each read to the same cells.
TEST(WorkbookInput, EveryFormOfARowReadsTheSame) {
  const char* const rows[] = {
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>甲</t></is></c><c r=\"B2\" s=\"0\"><v>5000</v></c>"
      "<c r=\"C2\"/><c r=\"D2\"></c></row>",
      "<row r=\"2\">\n <c r=\"A2\" t=\"inlineStr\"> <is> <t>甲</t> </is> </c>\n <c r=\"B2\"> <v>5000</v> </c>\n</row>",
      "<row r='2'><c t='inlineStr' x='a>b' r='A2'><is><t>甲</t></is></c><c  r = \"B2\" ><v>5000</v></c></row>",
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>&#x7532;</t></is></c><c r=\"B2\"><v>5&#48;00</v></c></row>",
      "<x:row r=\"2\"><x:c x:r=\"A2\" x:t=\"inlineStr\"><x:is><x:t>甲</x:t></x:is></x:c>"
      "<x:c x:r=\"B2\"><x:v>5000</x:v></x:c></x:row>",
      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>甲</t></is></c><c r=\"B2\"><f>A9</f><v>5000</v></c></row>",
  };
  const std::string header =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>name</t></is></c>"
      "<c r=\"B1\" t=\"inlineStr\"><is><t>wages</t></is></c></row>";
  ScratchFolder folder;
  for (const char* row : rows) ReadAsCsv(folder, header + row, "name,wages\r\n甲,5000\r\n");
}

TEST(WorkbookInput, CellsThatAreNotAmountsAreRefusedByTheirCell) {
  struct Case {
    const char* name;
    std::string cell;  // the wages cell of row 2, column C
    std::string formats;
    const char* message;
  };
  const Case cases[] = {
      {"error value", "<c r=\"C2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>", "<xf numFmtId=\"0\"/>",
       "staff.xlsx:2: cell C2, column \"wages\": the error value '#DIV/0!', not an amount"},
      {"built-in date format", "<c r=\"C2\" s=\"1\"><v>45352</v></c>", "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>",
       "staff.xlsx:2: cell C2, column \"wages\": '2024-03-01' is a date, not an amount"},
      {"ISO date cell", "<c r=\"C2\" t=\"d\"><v>2024-03-01T00:00:00</v></c>", "<xf numFmtId=\"0\"/>",
       "staff.xlsx:2: cell C2, column \"wages\": '2024-03-01T00:00:00' is a date, not an amount"},
      {"formula never computed", "<c r=\"C2\"><f>A2*2</f></c>", "<xf numFmtId=\"0\"/>",
       "staff.xlsx:2: cell C2, column \"wages\": a formula whose value was never saved"},
      {"formula never computed, as openpyxl writes it", "<c r=\"C2\"><f>A2*2</f><v></v></c>", "<xf numFmtId=\"0\"/>",
       "staff.xlsx:2: cell C2, column \"wages\": a formula whose value was never saved"},
      {"a number beyond a double in a date format", "<c r=\"C2\" s=\"1\"><v>-1E+309</v></c>",
       "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>", "staff.xlsx:2: cell C2, column \"wages\": '-1E+309' is too large an amount"},
      {"text", "<c r=\"C2\" t=\"inlineStr\"><is><t>5k</t></is></c>", "<xf numFmtId=\"0\"/>",
       "staff.xlsx:2: cell C2, column \"wages\": '5k' is not an amount"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const std::string rows =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>name</t></is></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>wages</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>张三</t></is></c>" + c.cell + "</row>";
    WriteArchive(folder / "staff.xlsx", HandMadeWorkbook(rows, c.formats));
    const CommandRun run = RunBatch(folder, {"staff.xlsx", "-o", "plans.csv"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.problems.find(c.message), std::string::npos) << c.name << "\n" << run.problems;
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"staff.xlsx"}) << c.name;
  }
}

TEST(WorkbookInput, AChineseDateFormatIsADate) {
  ScratchFolder folder;
  const std::string rows =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>工资总额</t></is></c></row>"
      "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>45352.5</v></c></row>";
  WriteArchive(folder / "staff.xlsx",
               HandMadeWorkbook(rows, "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>") );
  // The format's code is in a <numFmts> the hand-made styles lack: without
  // it, format 164 is not known as a date, so the styles are written in full.
  auto parts = HandMadeWorkbook(rows);
  for (auto& [name, content] : parts)
    if (name == "xl/styles.xml")
      content = "<styleSheet><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
                "formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/></numFmts>"
                "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
  WriteArchive(folder / "staff.xlsx", parts);
  const CommandRun run = RunBatch(folder, {"staff.xlsx"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.problems.find("cell A2, column \"工资总额\": '2024-03-01 12:00:00' is a date"), std::string::npos)
      << run.problems;
}

// Found by fuzzing: a number beyond a double's range is no figure (its row
// is bad, the rest of the sheet read), and a cell outside a row belongs to no
// row of the sheet (the sheet is refused).
TEST(WorkbookInput, NoFigureFromANumberBeyondADoubleOrACellOutsideARow) {
  ScratchFolder folder;
  const std::string header = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>wages</t></is></c></row>";
  WriteArchive(folder / "huge.xlsx", HandMadeWorkbook(header + "<row r=\"2\"><c r=\"A2\"><v>1E+309</v></c></row>"
                                                      "<row r=\"3\"><c r=\"A3\"><v>5000</v></c></row>"));
  const CommandRun huge = RunBatch(folder, {"huge.xlsx", "--keep-going"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.problems, "huge.xlsx:2: cell A2, column \"wages\": '1E+309' is too large an amount\n");
  EXPECT_NE(huge.out.find("\r\n5000,60000.00,"), std::string::npos) << huge.out;
  WriteArchive(folder / "outside.xlsx", HandMadeWorkbook(header + "<x><c r=\"A5\"><v>5000</v></c></x>"));
  const CommandRun outside = RunBatch(folder, {"outside.xlsx"});
  EXPECT_EQ(outside.status, 1);
  EXPECT_EQ(outside.err, "talvesk-batch: cannot read the workbook 'outside.xlsx': sheet \"名单\", a cell outside a row\n");
  EXPECT_EQ(outside.out, "");
}

// A sheet's content reaches the XML reader in pieces of a quarter of a
// mebibyte: a stray end tag after a row is the same fault in the same words
// whether a piece ends inside the row, just after it or far from it.
TEST(WorkbookInput, AFaultReadsTheSameWhereverAPieceEnds) {
  constexpr std::size_t kPiece = 256 * 1024;
  const auto row = [](int r, const char* wages) {
    const std::string n = std::to_string(r);
    return "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + wages + "</v></c></row>";
  };
  // Where the sheet's rows begin in its part (the hand-made sheet is the seventh).
  const std::size_t start = HandMadeWorkbook("")[6].second.find("</sheetData>");
  std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>wages</t></is></c></row>";
  int r = 2;
  while (start + rows.size() < kPiece - 1000) rows += row(r++, "5000");
  const std::string last = row(r, "6000");
  ScratchFolder folder;
  std::vector<std::string> errors;
  // The first piece ends some way after the row and its stray tag, inside
  // the row, and just between the two.
  for (std::size_t after : {std::size_t{200}, last.size() / 2, last.size()}) {
    const std::string spaces(kPiece - after - start - rows.size(), ' ');
    WriteArchive(folder / "staff.xlsx", HandMadeWorkbook(rows + spaces + last + "</c>" + row(r + 1, "7000")));
    const CommandRun run = RunBatch(folder, {"staff.xlsx", "-o", "plans.csv"});
    EXPECT_EQ(run.status, 1) << after;
    errors.push_back(run.err);
  }
  EXPECT_EQ(errors[0],
            "talvesk-batch: cannot read the workbook 'staff.xlsx': 'xl/worksheets/sheet2.xml' is not well-formed XML: "
            "the end tag '</c>' does not match the start tag '<sheetData>'\n");
  EXPECT_EQ(errors[1], errors[0]);
  EXPECT_EQ(errors[2], errors[0]);
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"staff.xlsx"});
}

// openpyxl, a common writer of HR exports, saves every formula without its
// value (<f>C2*2</f><v></v>) and the largest double as 1.797693134862316e+308,
// beyond it: in a pay item each is its row's fault, named by its cell; in a
// column that passes through the formula passes through empty (counted in
// the summary) and the number as stored.
TEST(WorkbookInput, AWorkbookOpenpyxlWroteIsReadCellByCell) {
  ScratchFolder folder;
  WriteFile(folder / "write.py",
            "import openpyxl\n"
            "book = openpyxl.Workbook()\n"
            "sheet = book.active\n"
            "for row in [['工号', '姓名', 'wages', '备注'], [1, '张三', 5000, '=C2*2'], [2, '李四', '=C2+1', 'x'],\n"
            "            [3, '王五', 1.7976931348623157e308, None], [4, '赵六', 6000, 1.7976931348623157e308]]:\n"
            "    sheet.append(row)\n"
            "book.save('staff.xlsx')\n");
  ASSERT_EQ(std::system(("cd '" + folder.path().string() + "' && " PYTHON3 " write.py").c_str()), 0);
  const CommandRun strict = RunBatch(folder, {"staff.xlsx", "-o", "plans.csv"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.problems,
            "staff.xlsx:3: cell C3, column \"wages\": a formula whose value was never saved (save the workbook in a "
            "spreadsheet)\n"
            "staff.xlsx:4: cell C4, column \"wages\": '1.797693134862316e+308' is too large an amount\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "plans.csv"));
  const CommandRun kept = RunBatch(folder, {"staff.xlsx", "--keep-going", "-o", "plans.csv"});
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("\ntalvesk-batch: formulas whose values were never saved: 1 cell passed through empty (save "
                          "the workbook in a spreadsheet to keep them)\n"),
            std::string::npos)
      << kept.err;
  EXPECT_NE(kept.summary.find("rows: 2 planned (0 with 输入有误, 0 custom plans rejected), 2 bad"), std::string::npos)
      << kept.summary;
  const auto plans = CsvRecordsOf(ReadFile(folder / "plans.csv"));
  EXPECT_EQ(CellOf(plans, 0, "备注"), "");
  EXPECT_EQ(CellOf(plans, 0, "annual_income"), "60000.00");
  EXPECT_EQ(CellOf(plans, 3, "备注"), "1.797693134862316e+308");
  EXPECT_EQ(CellOf(plans, 3, "annual_income"), "72000.00");
}

// The currency-formatted list of staff_excel_forms.csv kept as text cells,
// as openpyxl writes strings (inline, "￥" as &#65509;, "=1+2" made text):
// the plans of the CSV to the byte. In the plans workbook its amount cells are
// numbers, the very ones of the same list in plain figures, so that the two
// workbooks read back the same in openpyxl.
TEST(WorkbookInput, CurrencyFormattedTextCellsPlanAsTheirCsv) {
  const std::string data = TALVESK_BATCH_DATA;
  ScratchFolder folder;
  WriteFile(folder / "write.py",
            "import csv, openpyxl, sys\n"
            "book = openpyxl.Workbook()\n"
            "sheet = book.active\n"
            "for row in csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')):\n"
            "    sheet.append([cell or None for cell in row])\n"
            "for row in sheet.iter_rows():\n"
            "    for cell in row:\n"
            "        if cell.data_type == 'f': cell.data_type = 's'\n"
            "book.save('staff.xlsx')\n");
  const std::string in = "cd '" + folder.path().string() + "' && ";
  ASSERT_EQ(std::system((in + PYTHON3 " write.py '" + data + "/staff_excel_forms.csv'").c_str()), 0);
  const CommandRun run = RunBatch(folder, {"staff.xlsx"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out == ReadFile(data + "/staff_excel_forms_plans.csv")) << run.out;
  const CommandRun forms = RunBatch(folder, {"staff.xlsx", "--xlsx", "forms.xlsx"});
  const CommandRun plain = RunBatch(folder, {data + "/staff_excel_forms_plain.csv", "--xlsx", "plain.xlsx"});
  ASSERT_EQ(forms.status, 0) << forms.err;
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string compare = in + COMPARE_WORKBOOKS " --exact forms.xlsx plain.xlsx > differences 2>&1";
  EXPECT_EQ(std::system(compare.c_str()), 0) << ReadFile(folder / "differences");
}

TEST(WorkbookInput, ADamagedWorkbookIsRefusedWithWhatIsWrong) {
  ScratchFolder folder;
  WriteWorkbook(folder / "good.xlsx", {kStaff});
  const std::string good = ReadFile(folder / "good.xlsx");
  std::string stored;
  {
    WriteArchive(folder / "stored.xlsx", HandMadeWorkbook("<row r=\"1\"><c t=\"inlineStr\"><is><t>wages</t></is></c></row>"));
    stored = ReadFile(folder / "stored.xlsx");
    const std::size_t at = stored.rfind("<t>wages</t>");  // in the sheet read
    stored[at + 3] = 'W';  // the content no longer has its CRC-32
  }
  // The sheet's part longer than the archive's directory says, which ends it
  // just after a fault of its XML, or among good rows: its content is read
  // up to that size, wherever the pieces it comes in end, and a fault within
  // it is found before the part's damage.
  const auto longer = [](const std::string& rows, std::string_view endAfter) {
    std::string archive = StoredArchive(HandMadeWorkbook(rows + std::string(1000, ' ')));
    const std::size_t begins = archive.find("<worksheet xmlns"), ends = archive.find(endAfter, begins) + endAfter.size();
    const std::size_t entry = archive.rfind("PK\x01\x02", archive.rfind("sheet2.xml"));  // the last in the directory
    for (int i = 0; i < 4; ++i) archive[entry + 24 + i] = static_cast<char>((ends - begins) >> (8 * i) & 0xFF);
    return archive;
  };
  const std::string header = "<row r=\"1\"><c t=\"inlineStr\"><is><t>wages</t></is></c></row>";
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "not a ZIP archive"},
      {"a changed byte", stored, "is not what its directory says"},
      {"no workbook part", "PK\x03\x04" + std::string(40, '\0'), "not a ZIP archive"},
      {"longer than its directory says, a fault within",
       longer(header + "<row r=\"2\"><c r=\"1A\"/></row>", "<c r=\"1A\"/></row>"),
       "sheet \"名单\", row 2: '1A' is not a cell"},
      {"longer than its directory says", longer(header + "<row><c><v>1</v></c></row>", "<v>1</v></c></row>"),
       "'xl/worksheets/sheet2.xml' is not what its directory says"},
  };
  for (const Case& c : cases) {
    WriteFile(folder / "staff.xlsx", c.bytes);
    const CommandRun run = RunBatch(folder, {"staff.xlsx", "-o", "plans.csv"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.err.find("cannot read the workbook 'staff.xlsx': "), std::string::npos) << c.name << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "plans.csv")) << c.name;
  }
  // A pipe cannot be read from its end, where an archive's directory is.
  const std::string piped = "cd '" + folder.path().string() + "' && cat good.xlsx | '" TALVESK_BATCH_EXECUTABLE
                            "' -o plans.csv 2>err";
  const int status = std::system(piped.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(ReadFile(folder / "err").find("a workbook, which cannot be read from a pipe"), std::string::npos);
}

}  // namespace

