#include "plans/sample_list.h"

#include <array>
#include <string_view>
#include <vector>

#include "amount_text/amount_text.h"
#include "batch/columns.h"
#include "spreadsheet/csv_writer.h"
#include "spreadsheet/workbook_encoder.h"

namespace {

// Each column: a header of its own (passed through) or an input column's label.
struct SampleColumn {
  std::string_view header;
  int input;  // in kInputColumns; kAbsent: passed through
};
constexpr int kWages = 0, kHousingFund = 4, kSocialSecurity = 5;  // in kInputColumns
constexpr SampleColumn kColumns[] = {
    {"工号", kAbsent},
    {"姓名", kAbsent},
    {{}, kWages},
    {{}, kHousingFund},
    {{}, kSocialSecurity},
    {{}, static_cast<int>(kCustomMonthly)},
    {{}, static_cast<int>(kCustomBonus)},
};
constexpr std::size_t kWidth = std::size(kColumns);

// The rows' cells, an empty one read as 0 (a custom figure left out is the
// one the planner works out).
constexpr std::array<std::string_view, kWidth> kRows[] = {
    {"S001", "张三", "12000", "1200", "800", "", "36000"},
    {"S002", "李四", "8000.50", "800", "500.25", "", ""},
    {"S003", "王五", "25000", "2500", "1800", "18000", ""},
};

std::string_view Header(const SampleColumn& column) {
  return column.input == kAbsent ? column.header : kInputColumns[static_cast<std::size_t>(column.input)].label;
}

static_assert(kInputColumns[kWages].item == &PayItems::wages);
static_assert(kInputColumns[kHousingFund].item == &PayItems::housingFund);
static_assert(kInputColumns[kSocialSecurity].item == &PayItems::socialSecurity);

enum Format : int { kPlain, kBold };
const CellFormat kFormats[] = {{}, {.bold = true}};
// Wide enough for the labels (工资总额<工薪>/月), the header row frozen.
constexpr ColumnWidth kWidths[] = {{2, 6, 18}};
constexpr SheetLayout kLayout{.name = "名单", .widths = kWidths, .frozenAt = CellPlace{1, 0}};

}  // namespace

void WriteSampleCsv(ZipSink& sink) {
  CsvWriter csv(sink);
  for (const SampleColumn& column : kColumns) csv.Cell(Header(column));
  csv.EndRow();
  for (const auto& row : kRows) {
    csv.Cells(row);
    csv.EndRow();
  }
  csv.Finish();
}

void WriteSampleWorkbook(ZipSink& sink, Deflater& deflater) {
  WorkbookEncoder workbook(sink, deflater, kLayout, kFormats);
  std::vector<SheetCell> cells;
  for (const SampleColumn& column : kColumns) cells.push_back(SheetCell::Text(Header(column), kBold));
  workbook.Row(cells);
  for (const auto& row : kRows) {
    cells.clear();
    for (std::size_t i = 0; i < kWidth; ++i) {
      // An amount as a number, as a clerk's sheet holds it; an empty cell empty.
      cells.push_back(row[i].empty()                ? SheetCell{}
                      : kColumns[i].input == kAbsent ? SheetCell::Text(row[i])
                                                     : SheetCell::Number(ParseAmount(row[i])));
    }
    workbook.Row(cells);
  }
  workbook.Finish();
}
