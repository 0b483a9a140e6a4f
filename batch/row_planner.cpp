#include "batch/row_planner.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "batch/cell_amount.h"
#include "batch/header_forms.h"
#include "batch/plan_totals.h"
#include "batch/run_text.h"
#include "spreadsheet/ascii.h"
#include "spreadsheet/cell_names.h"
#include "spreadsheet/utf8.h"
#include "texts/messages.h"

namespace {

bool HasNul(std::string_view cell) { return std::memchr(cell.data(), '\0', cell.size()) != nullptr; }

// Whether a cell of `record` holds a NUL byte: one search of a CSV record's
// text, which holds every byte of its cells, rather than one a cell.
bool HasNul(const CellRow& record) {
  if (!record.text.empty()) return HasNul(record.text);
  return std::any_of(record.cells.begin(), record.cells.end(), [](std::string_view cell) { return HasNul(cell); });
}

// A worksheet's cell is measured as spreadsheets measure it, in UTF-16 units
// (its bytes first: never fewer than its units).
bool OverCellLimit(std::string_view cell) {
  return cell.size() > kSheetCellCharacters && Utf16Length(cell) > kSheetCellCharacters;
}

// A cell too long for a worksheet, as a message says it (`plain`, or
// `counted` where characters count two as a spreadsheet counts them, and the
// message says why it is longer than it seems): its characters, the limit.
BatchMessage TooLong(std::string_view cell, BatchMessage plain, BatchMessage counted,
                     std::vector<MessageParameter>& parameters) {
  parameters = {{"characters", std::to_string(Utf16Length(cell))}, {"limit", std::to_string(kSheetCellCharacters)}};
  return Utf16Length(cell) != CharacterCount(cell) ? counted : plain;
}

// Whether a spreadsheet opening the CSV would run `cell` as a formula: it
// begins with '=', '+', '-' or '@' and what follows is not a figure ("-5000"
// and "+12.5" are numbers, "=1+2", "@SUM(A1)" and "-2+3" are formulas). A
// cell the planner reads as an amount ("-￥500", "-5000元") is never one to
// stop: at most it makes its own figure, and an apostrophe would change the
// list's text where it passes through.
bool RunsAsFormula(std::string_view cell) {
  if (cell.empty() || std::strchr("=+-@", cell.front()) == nullptr) return false;
  double value;
  if (ReadCellAmount(cell, value)) return false;
  const std::string_view rest = cell.substr(1);
  return IsAllBlank(rest) || !ReadCellFigure(rest, value);
}

}  // namespace

RowPlanner::RowPlanner(const BatchOptions& options, TableWriter& writer, const TextDecoder& decoder,
                       ProblemListener& problems)
    : options_(options),
      sheetLimits_(options.format == PlansFormat::Workbook),
      safeCsv_(options.safeCsv && options.format == PlansFormat::Csv),  // a workbook's cells are text already
      writer_(writer),
      decoder_(decoder),
      problems_(problems) {}

void RowPlanner::Problem(BatchProblem problem) {
  ++rowProblems_;
  // A bad row's status is written only where bad rows are.
  if (options_.keepGoing)
    AddStatus(ProblemText(problem, options_.inputName, map_.chinese ? Language::Chinese : Language::English, false));
  problems_.Problem(problem);
}

void RowPlanner::Problem(long line, BatchMessage kind, std::vector<MessageParameter> parameters) {
  Problem(BatchProblem{kind, line, {}, {}, std::move(parameters)});
}

void RowPlanner::CellProblem(std::size_t index, long line, BatchMessage kind, std::vector<MessageParameter> parameters,
                             bool inCell) {
  std::string cell = inCell && !values_.empty() ? ColumnLetters(index) + std::to_string(line) : std::string();
  Problem(BatchProblem{kind, line, std::move(cell), headers_[index], std::move(parameters)});
}

void RowPlanner::AddStatus(std::string_view text) {
  if (!status_.empty()) status_ += "; ";
  status_ += text;
}

void RowPlanner::Fatal(long line, BatchMessage kind, std::vector<MessageParameter> parameters) {
  Problem(line, kind, std::move(parameters));
  fatal_ = true;
}

void RowPlanner::Header(const CellRow& record) {
  headerSeen_ = true;
  if (HasNul(record)) return Fatal(record.line, BatchMessage::NulByte);
  BatchProblem problem{BatchMessage::NoPayItem};
  if (!MapColumns(record.cells, map_, problem)) {
    problem.line = record.line;
    fatal_ = true;
    return Problem(std::move(problem));
  }
  headers_.assign(record.cells.begin(), record.cells.end());
  for (const ResultColumn& column : ResultColumns())
    if (!column.custom || map_.HasCustom()) results_.push_back(&column);
  if (sheetLimits_) {
    const std::size_t width = map_.width + results_.size() + 1;
    if (width > kSheetColumns)
      return Fatal(record.line, BatchMessage::TooManyColumns,
                   {{"columns", std::to_string(width)}, {"limit", std::to_string(kSheetColumns)}});
    for (std::string_view cell : record.cells) {
      if (!OverCellLimit(cell)) continue;
      std::vector<MessageParameter> parameters;
      const BatchMessage kind =
          TooLong(cell, BatchMessage::HeaderTooLong, BatchMessage::HeaderTooLongCountedTwice, parameters);
      return Fatal(record.line, kind, std::move(parameters));
    }
  }
  cells_.assign(record.cells.begin(), record.cells.end());
  MakeSafe();
  writer_.Header(cells_, results_, map_.chinese);
  std::vector<int> amounts;
  for (int cell : map_.cell)
    if (cell != kAbsent) amounts.push_back(cell);
  writer_.AmountCells(amounts);
  written_ = 1;
}

void RowPlanner::Record(const CellRow& record) {
  if (!headerSeen_) return Header(record);
  if (fatal_) return;
  bool blank = !record.replacedBytes && !record.unclosedQuote;
  for (std::string_view cell : record.cells) blank = blank && IsAllBlank(cell);
  if (blank) return;  // an empty line of a spreadsheet
  ++counts_.rows;

  status_.clear();
  rowProblems_ = 0;
  values_ = record.values;
  CheckRecord(record);
  CountUnsaved();
  RowEntries entries;
  ReadEntries(record.line, entries);
  // Planned where it is kept, neither cleared first nor copied after: a
  // plan's two hundred bytes show in a row's time.
  const bool readable = rowProblems_ == 0;
  const RowPlan plan = readable ? PlanRow(entries) : RowPlan{};
  if (readable) CheckFigures(record.line, plan);
  const bool bad = rowProblems_ > 0;
  if (bad) ++counts_.bad;
  if (bad && !options_.keepGoing) return;
  if (sheetLimits_ && written_ + 2 > kSheetRows) {
    // The header, the rows and the totals row must fit.
    return Fatal(record.line, BatchMessage::TooManyRows, {{"limit", std::to_string(kSheetRows)}});
  }
  if (!bad) {
    ++counts_.planned;
    AddToTotals(totals_, plan);
    // The window's own messages for the same entries. The window shows them
    // one after the other; here they are kept apart as a row's problems are.
    if (plan.incomeWrong) ++counts_.inputWrong, AddStatus(kInputWrongMessage);
    if (plan.custom == CustomOutcome::Rejected) ++counts_.customRejected, AddStatus(kSplitWrongMessage);
  }
  if (counts_.bad > 0 && !options_.keepGoing) return;  // nothing will be kept
  MakeSafe();
  writer_.Row(cells_, bad ? nullptr : &plan, status_);
  ++written_;
}

void RowPlanner::CheckRecord(const CellRow& record) {
  if (record.replacedBytes)
    Problem(record.line, BatchMessage::ReplacedBytes, {{"encoding", EncodingName(decoder_.encoding())}});
  if (record.unclosedQuote) Problem(record.line, BatchMessage::UnclosedQuote);
  if (HasNul(record)) Problem(record.line, BatchMessage::NulByte);
  cells_.assign(record.cells.begin(), record.cells.end());
  bool extra = false;
  for (std::size_t i = map_.width; i < cells_.size(); ++i) extra = extra || !IsAllBlank(cells_[i]);
  if (extra)
    Problem(record.line, BatchMessage::ExtraCells,
            {{"cells", std::to_string(cells_.size())}, {"width", std::to_string(map_.width)}});
  cells_.resize(map_.width);  // missing cells are empty; extra empty ones dropped
  if (!sheetLimits_) return;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (!OverCellLimit(cells_[i])) continue;
    std::vector<MessageParameter> parameters;
    const BatchMessage kind =
        TooLong(cells_[i], BatchMessage::CellTooLong, BatchMessage::CellTooLongCountedTwice, parameters);
    CellProblem(i, record.line, kind, std::move(parameters), false);
    cells_[i] = {};  // a bad row written with --keep-going goes without it
  }
}

void RowPlanner::ReadEntries(long line, RowEntries& entries) {
  entries.custom = false;
  for (std::size_t c = 0; c < kInputColumns.size(); ++c) {
    double& entry = kInputColumns[c].item            ? entries.items.*kInputColumns[c].item
                    : c == kCustomMonthly ? entries.customMonthly
                                          : entries.customBonus;
    entry = 0;
    if (map_.cell[c] == kAbsent) continue;
    const auto index = static_cast<std::size_t>(map_.cell[c]);
    const std::string_view cell = cells_[index];
    // Built only for a bad cell: most rows have none.
    const auto refuse = [&](BatchMessage problem) {
      CellProblem(index, line, problem, {{"value", OneLine(cell)}});
    };
    const SheetValue kind = index < values_.size() ? values_[index] : SheetValue::Text;
    // A date's serial number or an error value is not the amount it may read as.
    if (kind == SheetValue::Date) {
      refuse(BatchMessage::DateNotAmount);
      continue;
    }
    if (kind == SheetValue::Error) {
      refuse(BatchMessage::ErrorValue);
      continue;
    }
    if (kind == SheetValue::NoValue) {
      CellProblem(index, line, BatchMessage::NeverSaved, {});
      continue;
    }
    double value = 0;
    if (!ReadCellAmount(cell, value)) {
      refuse(BatchMessage::NotAnAmount);
      continue;
    }
    if (!std::isfinite(value)) {
      refuse(BatchMessage::TooLargeAmount);
      continue;
    }
    entry = value;
    if (!kInputColumns[c].item) entries.custom = entries.custom || !IsAllBlank(cell);  // a custom figure is given
  }
}

void RowPlanner::CountUnsaved() {
  const std::size_t width = std::min(values_.size(), map_.width);
  const auto values = values_.first(width);
  // The row's kinds looked through once: most rows have none.
  if (std::find(values.begin(), values.end(), SheetValue::NoValue) == values.end()) return;
  for (std::size_t i = 0; i < width; ++i)
    if (values_[i] == SheetValue::NoValue &&
        std::find(map_.cell.begin(), map_.cell.end(), static_cast<int>(i)) == map_.cell.end())
      ++counts_.unsaved;
}

void RowPlanner::CheckFigures(long line, const RowPlan& plan) {
  ResultFigures figures;
  FiguresOf(plan, figures);
  for (const ResultColumn* column : results_)
    if (HasFigure(*column, &plan) && !std::isfinite(figures[ColumnIndex(*column)]))
      return Problem(line, BatchMessage::Overflow);
}

void RowPlanner::MakeSafe() {
  if (!safeCsv_) return;
  safe_.resize(cells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (!RunsAsFormula(cells_[i])) continue;
    safe_[i].assign(1, '\'');  // what a spreadsheet takes for "this is text"
    safe_[i] += cells_[i];
    cells_[i] = safe_[i];
  }
}

void RowPlanner::Overlong(long line) {
  Fatal(line, BatchMessage::Overlong);
  headerSeen_ = true;
}

void RowPlanner::EndOfInput() {
  if (headerSeen_) return;
  problems_.Problem({BatchMessage::NoHeaderRow});
  fatal_ = true;
}

bool RowPlanner::OutputComplete() const { return !fatal_ && (counts_.bad == 0 || options_.keepGoing); }

std::vector<ColumnReport> RowPlanner::Columns() const {
  std::vector<ColumnReport> columns;
  for (std::size_t i = 0; i < headers_.size(); ++i) {
    const auto at = std::find(map_.cell.begin(), map_.cell.end(), static_cast<int>(i));
    columns.push_back({i + 1, headers_[i], at == map_.cell.end() ? -1 : static_cast<int>(at - map_.cell.begin())});
  }
  return columns;
}
