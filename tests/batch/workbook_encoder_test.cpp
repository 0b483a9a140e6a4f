// The workbook encoder on typed cells of its own (nothing of plans or tax):
// the same cells, formats and layouts written by libxlsxwriter read back the
// same by openpyxl (compare_workbooks.py: each cell's value, type, number
// format, bold and fill, formulas and their saved values; the sheet's name,
// frozen panes, widths and print setup) and by the planner's own reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "spreadsheet/workbook_encoder.h"
#include "tests/batch/batch_process.h"
#include "tests/batch/reference_encoder.h"
#include "tests/batch/text_sink.h"
#include "tests/batch/workbook_rows.h"
#include "zip/block_deflater.h"

namespace {

using Row = std::vector<SheetCell>;
constexpr SheetCell kEmpty{};
SheetCell Text(std::string_view text, int format = 0) { return SheetCell::Text(text, format); }
SheetCell Number(double value, int format = 0) { return SheetCell::Number(value, format); }

struct EncoderCase {
  const char* name;
  SheetLayout layout;
  std::vector<CellFormat> formats;
  std::vector<Row> rows;
};

// Formats of every kind, by their places in kFormats.
enum : int { kPlain, kBold, kTwoDecimals, kPercent, kLiteralPercent, kGrouped, kBoldOnRed, kGreen, kBoldOnBlue };
const std::vector<CellFormat> kFormats = {
    {},
    {.bold = true},
    {.numberFormat = "0.00"},
    {.numberFormat = "0.00 %"},
    {.numberFormat = "0.00\" %\""},
    {.numberFormat = "#,##0.00"},
    {.bold = true, .numberFormat = "0.00", .fill = 0xFF0000},
    {.fill = 0x00B050},
    {.bold = true, .fill = 0x4472C4},
};

const std::string kLongText(10000, 'w');
const ColumnWidth kWidths[] = {{0, 0, 8}, {1, 3, 13.5}, {4, 4, 30.25}, {6, 6, 1}, {7, 7, 255}};

std::vector<EncoderCase> Cases() {
  std::vector<EncoderCase> cases;
  cases.push_back({"cells of every kind in formats of every kind", {}, kFormats,
                   {
                       {Text("name", kBold), Text("amount", kBold), Text("rate", kBold), Text("note", kBoldOnBlue)},
                       {Text("zero"), Number(0, kTwoDecimals), Number(0.1, kPercent), Number(10, kLiteralPercent),
                        Number(1234567.891, kGrouped)},
                       {Text("small and large"), Number(-1.5), Number(1e-300), Number(1e300, kTwoDecimals),
                        Number(4166.666666666667, kTwoDecimals), Number(123456789012345678.0)},
                       // Empty cells between others, and a row of none.
                       {kEmpty, Text(""), Text("after two empty cells", kGreen), kEmpty, Number(7)},
                       {kEmpty, kEmpty, Text("")},
                       {Text("sums"), SheetCell::Formula("SUM(B2:B4)", kBoldOnRed, -1.5),
                        SheetCell::Formula("B2*2", kTwoDecimals, 0), SheetCell::Formula("IF(B3<0,\"<0\",B3&\"\")", 0, 1)},
                   }});
  cases.push_back({"texts a sheet escapes and spaces it keeps", {}, {{}},
                   {
                       {Text("<b>&amp;</b>"), Text("two\nlines"), Text("a\ttab"), Text("  blanks kept  "), Text(" lead"),
                        Text("trail ")},
                       {Text("方案 合计"), Text("emoji 😀"), Text("\"quoted\" and 'single'"),
                        Text("an underscore_ and _x00 unfinished"), Text(kLongText)},
                   }});
  cases.push_back({"a clerk's layout: named, widths, both panes frozen, landscape fitted to the width, a title row",
                   {.name = "方案",
                    .widths = kWidths,
                    .frozenAt = CellPlace{1, 1},
                    .print = {.landscape = true, .fitToWidth = true, .repeatedRows = 1}},
                   kFormats,
                   {{Text("姓名", kBold), Text("工资", kBold)}, {Text("张三"), Number(5000, kTwoDecimals)}}});
  cases.push_back({"columns frozen alone, fitted to the width upright, two title rows",
                   {.name = "Bob's & Co", .frozenAt = CellPlace{0, 2}, .print = {.fitToWidth = true, .repeatedRows = 2}},
                   {{}},
                   {{Text("a"), Text("b"), Text("c")}, {Text("d")}, {Text("e")}}});
  cases.push_back({"rows frozen alone, landscape unfitted",
                   {.frozenAt = CellPlace{3, 0}, .print = {.landscape = true}},
                   {{}},
                   {{Text("a")}, {Number(1)}, {Number(2)}, {Number(3)}}});
  // Cells far to the right: AA, AZ, ZZ, AAA and the last column, XFD.
  Row wide(16384);
  for (const int column : {26, 51, 701, 702, 16383}) wide[static_cast<std::size_t>(column)] = Number(column);
  cases.push_back({"columns past Z up to the last", {}, {{}}, {wide}});
  return cases;
}

// The workbook `c` describes, by our encoder (zlib's deflate on this thread).
std::string Encoded(const EncoderCase& c) {
  TextSink sink;
  BlockDeflater deflater(sink, 0);
  WorkbookEncoder workbook(sink, deflater, c.layout, c.formats);
  for (const Row& row : c.rows) workbook.Row(row);
  workbook.Finish();
  EXPECT_FALSE(deflater.failed());
  return sink.bytes;
}

TEST(WorkbookEncoder, ReadsBackAsLibxlsxwritersForTheSameCells) {
  for (const EncoderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    WriteFile(folder / "ours.xlsx", Encoded(c));
    ReferenceEncoder reference((folder / "reference.xlsx").string(), c.layout, c.formats);
    for (const Row& row : c.rows) reference.Row(row);
    std::string problem;
    ASSERT_TRUE(reference.Finish(problem)) << problem;

    const std::string compare = "cd '" + folder.path().string() +
                                "' && " COMPARE_WORKBOOKS " ours.xlsx reference.xlsx > differences 2>&1";
    EXPECT_EQ(std::system(compare.c_str()), 0) << ReadFile(folder / "differences");
    const std::vector<ReadRow> ours = ReadWorkbookRows(folder / "ours.xlsx");
    EXPECT_EQ(ours, ReadWorkbookRows(folder / "reference.xlsx"));
    EXPECT_FALSE(ours.empty());
  }
}

// What libxlsxwriter does not write as given: texts with characters XML
// cannot hold, or that read as their escaped form (it writes "_x0041_" as is,
// which reads back as "A"), and formulas with no value saved (it saves 0).
TEST(WorkbookEncoder, TextsXmlCannotHoldAndFormulasWithNoValueReadBackAsGiven) {
  const Row texts = {Text("cr\rhere"), Text("controls \x01\x1f end"), Text("_x0041_ is no A"), Text("_x005F_ itself"),
                     Text("tail _x0041"), Text("\x7f delete")};
  const Row formulas = {SheetCell::Formula("A1&\"\"", 0, std::nullopt),
                        SheetCell::Formula("SUM(A1:B1)", 0, std::numeric_limits<double>::infinity())};
  ScratchFolder folder;
  WriteFile(folder / "ours.xlsx", Encoded({"", {}, {{}}, {texts, formulas}}));
  const std::vector<ReadRow> rows = ReadWorkbookRows(folder / "ours.xlsx");
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(rows[0][i].first, texts[i].text);
  EXPECT_EQ(rows[1], (ReadRow{{"", SheetValue::NoValue}, {"", SheetValue::NoValue}}));
  const std::string openpyxl = std::string(PYTHON3) +
                               " -c \"import sys, openpyxl\n"
                               "sheet = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]\n"
                               "assert sheet['A2'].value is None and sheet['B2'].value is None\n"
                               "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                               "assert sheet['B2'].value == '=SUM(A1:B1)', sheet['B2'].value\n"
                               "\" '" + (folder / "ours.xlsx").string() + "'";
  EXPECT_EQ(std::system(openpyxl.c_str()), 0);
}

}  // namespace
