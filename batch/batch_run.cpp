#include "batch/batch_run.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "spreadsheet/ascii.h"
#include "batch/cell_amount.h"
#include "batch/header_forms.h"
#include "spreadsheet/separator_detection.h"
#include "batch/row_plan.h"
#include "spreadsheet/cell_names.h"
#include "spreadsheet/utf8.h"
#include "system/console_text.h"
#include "texts/messages.h"

namespace {

// A cell as a message quotes it: line breaks, tabs and NUL bytes written as
// \n, \r, \t, \0 so that every message stays on one line and whole.
std::string Quoted(std::string_view cell) {
  std::string text;
  for (char c : cell) {
    if (c == '\n') text += "\\n";
    else if (c == '\r') text += "\\r";
    else if (c == '\t') text += "\\t";
    else if (c == '\0') text += "\\0";
    else text += c;
  }
  return text;
}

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

// How long a cell is, as a message says it: its characters as a spreadsheet
// counts them, and why that is more than it seems where characters count two.
std::string CellLength(std::string_view cell, bool chinese) {
  const std::string units = std::to_string(Utf16Length(cell));
  const bool doubled = Utf16Length(cell) != CharacterCount(cell);
  if (chinese) return units + "个字符" + (doubled ? "（按电子表格的算法，表情符号等 U+FFFF 以上的字符算两个）" : "");
  return units + " characters" +
         (doubled ? " as a spreadsheet counts them (emoji and other characters beyond U+FFFF count two)" : "");
}

// Whether a spreadsheet opening the CSV would run `cell` as a formula: it
// begins with '=', '+', '-' or '@' and what follows is not a figure ("-5000"
// and "+12.5" are numbers, "=1+2", "@SUM(A1)" and "-2+3" are formulas).
bool RunsAsFormula(std::string_view cell) {
  if (cell.empty() || std::strchr("=+-@", cell.front()) == nullptr) return false;
  const std::string_view rest = cell.substr(1);
  double value;
  return IsAllBlank(rest) || !ReadCellAmount(rest, value);
}

const char kNulEnglish[] = "a NUL byte, which no text holds (a list in UTF-16 without its byte-order mark?)";
const char kNulChinese[] = "含有 NUL 字节，不是文本（没有字节顺序标记的 UTF-16？）";

}  // namespace

BatchRun::BatchRun(const BatchSettings& settings, TableWriter& writer, const TextDecoder& decoder,
                   std::FILE* errors)
    : settings_(settings), writer_(writer), decoder_(decoder), errors_(errors) {}

void BatchRun::Problem(long line, std::string_view english, std::string_view chinese) {
  // Written whole, so that a NUL of the input cannot cut a message short.
  WriteText(errors_, settings_.inputName + ":" + std::to_string(line) + ": " + std::string(english) + "\n");
  AddStatus(map_.chinese ? chinese : english);
}

void BatchRun::AddStatus(std::string_view text) {
  if (!status_.empty()) status_ += "; ";
  status_ += text;
}

void BatchRun::Fatal(long line, std::string_view english) {
  Problem(line, english, english);
  fatal_ = true;
}

void BatchRun::Header(const CellRow& record) {
  headerSeen_ = true;
  if (HasNul(record)) return Fatal(record.line, kNulEnglish);
  std::string problem;
  if (!MapColumns(record.cells, map_, problem)) return Fatal(record.line, problem);
  headers_.assign(record.cells.begin(), record.cells.end());
  for (const ResultColumn& column : ResultColumns())
    if (!column.custom || map_.HasCustom()) results_.push_back(&column);
  if (settings_.sheetLimits) {
    const std::size_t width = map_.width + results_.size() + 1;
    if (width > kSheetColumns)
      return Fatal(record.line, std::to_string(width) + " columns with the results, more than a worksheet's " +
                                    std::to_string(kSheetColumns));
    for (std::string_view cell : record.cells)
      if (OverCellLimit(cell))
        return Fatal(record.line, "a header of " + CellLength(cell, false) + ", more than a worksheet cell's " +
                                      std::to_string(kSheetCellCharacters));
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

void BatchRun::Record(const CellRow& record) {
  if (!headerSeen_) return Header(record);
  if (fatal_) return;
  bool blank = !record.replacedBytes && !record.unclosedQuote;
  for (std::string_view cell : record.cells) blank = blank && IsAllBlank(cell);
  if (blank) return;  // an empty line of a spreadsheet
  ++rows_;

  status_.clear();
  values_ = record.values;
  CheckRecord(record);
  CountUnsaved();
  RowEntries entries;
  ReadEntries(record.line, entries);
  // Planned where it is kept, neither cleared first nor copied after: a
  // plan's two hundred bytes show in a row's time.
  const bool readable = status_.empty();
  const RowPlan plan = readable ? PlanRow(entries) : RowPlan{};
  if (readable) CheckFigures(record.line, plan);
  const bool bad = !status_.empty();
  if (bad) ++badRows_;
  if (bad && !settings_.keepGoing) return;
  if (settings_.sheetLimits && written_ + 2 > kSheetRows) {
    // The header, the rows and the totals row must fit.
    return Fatal(record.line, "more rows than a worksheet's " + std::to_string(kSheetRows) +
                                  " (the header and totals rows among them); the rest is not read");
  }
  if (!bad) {
    ++planned_;
    // The window's own messages for the same entries. The window shows them
    // one after the other; here they are kept apart as a row's problems are.
    if (plan.incomeWrong) ++incomeWrong_, AddStatus(kInputWrongMessage);
    if (plan.custom == CustomOutcome::Rejected) ++customRejected_, AddStatus(kSplitWrongMessage);
  }
  if (badRows_ > 0 && !settings_.keepGoing) return;  // nothing will be kept
  MakeSafe();
  writer_.Row(cells_, bad ? nullptr : &plan, status_);
  ++written_;
}

void BatchRun::CheckRecord(const CellRow& record) {
  if (record.replacedBytes) {
    const std::string name = EncodingName(decoder_.encoding());
    Problem(record.line, "bytes that are not " + name + " text", "含有不是" + name + "文本的字节");
  }
  if (record.unclosedQuote)
    Problem(record.line, "a quoted cell is not closed at the end of the input", "引号内的单元格到输入末尾仍未结束");
  if (HasNul(record)) Problem(record.line, kNulEnglish, kNulChinese);
  cells_.assign(record.cells.begin(), record.cells.end());
  bool extra = false;
  for (std::size_t i = map_.width; i < cells_.size(); ++i) extra = extra || !IsAllBlank(cells_[i]);
  if (extra) {
    const std::string have = std::to_string(cells_.size()), header = std::to_string(map_.width);
    Problem(record.line, have + " cells where the header has " + header,
            "有" + have + "个单元格，而标题行只有" + header + "个");
  }
  cells_.resize(map_.width);  // missing cells are empty; extra empty ones dropped
  if (!settings_.sheetLimits) return;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (!OverCellLimit(cells_[i])) continue;
    const std::string limit = std::to_string(kSheetCellCharacters);
    Problem(record.line,
            "column \"" + headers_[i] + "\": a cell of " + CellLength(cells_[i], false) +
                ", more than a worksheet cell's " + limit,
            "列“" + headers_[i] + "”：单元格有" + CellLength(cells_[i], true) + "，超过工作表单元格的" + limit + "个");
    cells_[i] = {};  // a bad row written with --keep-going goes without it
  }
}

void BatchRun::ReadEntries(long line, RowEntries& entries) {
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
    const auto refuse = [&](const std::string& english, const std::string& chinese) {
      Problem(line, Place(index, line, false) + ": " + english, Place(index, line, true) + "：" + chinese);
    };
    const SheetValue kind = index < values_.size() ? values_[index] : SheetValue::Text;
    // A date's serial number or an error value is not the amount it may read as.
    if (kind == SheetValue::Date) {
      refuse("'" + Quoted(cell) + "' is a date, not an amount", "“" + Quoted(cell) + "”是日期，不是金额");
      continue;
    }
    if (kind == SheetValue::Error) {
      refuse("the error value '" + Quoted(cell) + "', not an amount", "错误值“" + Quoted(cell) + "”，不是金额");
      continue;
    }
    if (kind == SheetValue::NoValue) {
      refuse("a formula whose value was never saved (save the workbook in a spreadsheet)",
             "公式的值未保存（请在电子表格中保存工作簿）");
      continue;
    }
    double value = 0;
    if (!ReadCellAmount(cell, value)) {
      refuse("'" + Quoted(cell) + "' is not an amount", "“" + Quoted(cell) + "”不是金额");
      continue;
    }
    if (!std::isfinite(value)) {
      refuse("'" + Quoted(cell) + "' is too large an amount", "“" + Quoted(cell) + "”金额过大");
      continue;
    }
    entry = value;
    if (!kInputColumns[c].item) entries.custom = entries.custom || !IsAllBlank(cell);  // a custom figure is given
  }
}

void BatchRun::CountUnsaved() {
  const std::size_t width = std::min(values_.size(), map_.width);
  const auto values = values_.first(width);
  // The row's kinds looked through once: most rows have none.
  if (std::find(values.begin(), values.end(), SheetValue::NoValue) == values.end()) return;
  for (std::size_t i = 0; i < width; ++i)
    if (values_[i] == SheetValue::NoValue &&
        std::find(map_.cell.begin(), map_.cell.end(), static_cast<int>(i)) == map_.cell.end())
      ++unsaved_;
}

std::string BatchRun::Place(std::size_t index, long line, bool chinese) const {
  const std::string column = chinese ? "列“" + headers_[index] + "”" : "column \"" + headers_[index] + "\"";
  if (values_.empty()) return column;
  const std::string cell = ColumnLetters(index) + std::to_string(line);
  return chinese ? "单元格" + cell + "，" + column : "cell " + cell + ", " + column;
}

void BatchRun::CheckFigures(long line, const RowPlan& plan) {
  ResultFigures figures;
  FiguresOf(plan, figures);
  for (const ResultColumn* column : results_)
    if (HasFigure(*column, &plan) && !std::isfinite(figures[ColumnIndex(*column)]))
      return Problem(line, "figures too large to plan (they overflow)", "数额过大，无法计算");
}

void BatchRun::MakeSafe() {
  if (!settings_.safeCsv) return;
  safe_.resize(cells_.size());
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (!RunsAsFormula(cells_[i])) continue;
    safe_[i].assign(1, '\'');  // what a spreadsheet takes for "this is text"
    safe_[i] += cells_[i];
    cells_[i] = safe_[i];
  }
}

void BatchRun::Overlong(long line) {
  Problem(line, "a record longer than 1 MiB or 16384 cells (a quote left open?); the rest is not read",
          "记录超过 1 MiB 或 16384 个单元格（引号未关闭？），其后不再读取");
  headerSeen_ = true;
  fatal_ = true;
}

void BatchRun::EndOfInput() {
  if (headerSeen_) return;
  WriteText(errors_, settings_.inputName + ": no header row\n");
  fatal_ = true;
}

bool BatchRun::OutputComplete() const { return !fatal_ && (badRows_ == 0 || settings_.keepGoing); }

void BatchRun::Summary(char separator, std::string_view output, bool written) const {
  Summary(std::string(EncodingName(decoder_.encoding())) + ", cells separated by " + SeparatorName(separator), output,
          written);
}

void BatchRun::Summary(std::string_view readAs, std::string_view output, bool written) const {
  WriteText(errors_, "talvesk-batch: read " + settings_.inputName + " as " + std::string(readAs) + "\n");
  if (!headers_.empty()) {
    std::string items, passed;
    for (std::size_t i = 0; i < headers_.size(); ++i) {
      const auto at = std::find(map_.cell.begin(), map_.cell.end(), static_cast<int>(i));
      std::string& list = at == map_.cell.end() ? passed : items;
      if (!list.empty()) list += ", ";
      const std::string shown = "\"" + Quoted(headers_[i]) + "\"";
      if (at == map_.cell.end()) {
        list += shown;
      } else {
        const char* key = kInputColumns[static_cast<std::size_t>(at - map_.cell.begin())].key;
        list += key;
        if (Trimmed(headers_[i]) != key) list += " as " + shown;  // a label, or another form of the key
      }
      list += " (" + std::to_string(i + 1) + ")";
    }
    WriteText(errors_, "talvesk-batch: columns: pay items " + (items.empty() ? "none" : items) + "; passed through " +
                           (passed.empty() ? "none" : passed) + "\n");
  }
  if (unsaved_ > 0)
    WriteText(errors_, "talvesk-batch: formulas whose values were never saved: " + std::to_string(unsaved_) +
                           (unsaved_ == 1 ? " cell" : " cells") +
                           " passed through empty (save the workbook in a spreadsheet to keep them)\n");
  const std::string where = written ? "written to " + std::string(output) : "nothing written";
  WriteText(errors_, "talvesk-batch: rows: " + std::to_string(planned_) + " planned (" + std::to_string(incomeWrong_) +
                         " with 输入有误, " + std::to_string(customRejected_) + " custom plans rejected), " +
                         std::to_string(badRows_) + " bad; " + where + "\n");
}
