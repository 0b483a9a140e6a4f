#include "batch/batch_run.h"

#include "batch/blanks.h"
#include "batch/cell_amount.h"
#include "batch/row_plan.h"

namespace {

// A cell as a message quotes it: line breaks and tabs written as \n, \r, \t so
// that every message stays on one line.
std::string Quoted(std::string_view cell) {
  std::string text;
  for (char c : cell) {
    if (c == '\n') text += "\\n";
    else if (c == '\r') text += "\\r";
    else if (c == '\t') text += "\\t";
    else text += c;
  }
  return text;
}

const char* EncodingName(Encoding encoding) { return encoding == Encoding::Gb18030 ? "GB18030" : "UTF-8"; }

}  // namespace

BatchRun::BatchRun(const BatchSettings& settings, TableWriter& writer, const TextDecoder& decoder,
                   std::FILE* errors)
    : settings_(settings), writer_(writer), decoder_(decoder), errors_(errors) {}

void BatchRun::Problem(long line, std::string_view english, std::string_view chinese) {
  std::fprintf(errors_, "%s:%ld: %.*s\n", settings_.inputName.c_str(), line, int(english.size()), english.data());
  if (!status_.empty()) status_ += "; ";
  status_ += map_.chinese ? chinese : english;
}

void BatchRun::Header(const CsvRecord& record) {
  headerSeen_ = true;
  std::string problem;
  if (!MapColumns(record.cells, map_, problem)) {
    Problem(record.line, problem, problem);
    fatal_ = true;
    return;
  }
  headers_.assign(record.cells.begin(), record.cells.end());
  for (const ResultColumn& column : ResultColumns())
    if (!column.custom || map_.HasCustom()) results_.push_back(&column);
  writer_.Header(record.cells, results_, map_.chinese);
}

void BatchRun::Record(const CsvRecord& record) {
  if (!headerSeen_) return Header(record);
  if (fatal_) return;
  bool blank = !record.replacedBytes && !record.unclosedQuote;
  for (std::string_view cell : record.cells) blank = blank && IsAllBlank(cell);
  if (blank) return;  // an empty line of a spreadsheet
  ++rows_;

  status_.clear();
  CheckRecord(record);
  RowEntries entries{};
  ReadEntries(record.line, entries);
  if (!status_.empty()) {
    ++badRows_;
    if (settings_.keepGoing) writer_.Row(cells_, nullptr, status_);
    return;
  }
  if (badRows_ > 0 && !settings_.keepGoing) return;  // nothing will be kept

  const RowPlan plan = PlanRow(entries);
  if (plan.incomeWrong) status_ += kIncomeWrong;
  if (plan.custom == CustomOutcome::Rejected) status_ += kSplitWrong;
  writer_.Row(cells_, &plan, status_);
}

void BatchRun::CheckRecord(const CsvRecord& record) {
  if (record.replacedBytes) {
    const std::string name = EncodingName(decoder_.encoding());
    Problem(record.line, "bytes that are not " + name + " text", "含有不是" + name + "文本的字节");
  }
  if (record.unclosedQuote)
    Problem(record.line, "a quoted cell is not closed at the end of the input", "引号内的单元格到输入末尾仍未结束");
  cells_.assign(record.cells.begin(), record.cells.end());
  bool extra = false;
  for (std::size_t i = map_.width; i < cells_.size(); ++i) extra = extra || !IsAllBlank(cells_[i]);
  if (extra) {
    const std::string have = std::to_string(cells_.size()), header = std::to_string(map_.width);
    Problem(record.line, have + " cells where the header has " + header,
            "有" + have + "个单元格，而标题行只有" + header + "个");
  }
  cells_.resize(map_.width);  // missing cells are empty; extra empty ones dropped
}

void BatchRun::ReadEntries(long line, RowEntries& entries) {
  for (std::size_t c = 0; c < kInputColumns.size(); ++c) {
    if (map_.cell[c] == kAbsent) continue;
    const auto index = static_cast<std::size_t>(map_.cell[c]);
    const std::string_view cell = cells_[index];
    double value = 0;
    if (!ReadCellAmount(cell, value, scratch_)) {
      Problem(line, "column \"" + headers_[index] + "\": '" + Quoted(cell) + "' is not an amount",
              "列“" + headers_[index] + "”：“" + Quoted(cell) + "”不是金额");
      continue;
    }
    if (kInputColumns[c].item) {
      entries.items.*kInputColumns[c].item = value;
      continue;
    }
    (c == kCustomMonthly ? entries.customMonthly : entries.customBonus) = value;
    entries.custom = entries.custom || !IsAllBlank(cell);  // a custom figure is given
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
  std::fprintf(errors_, "%s: no header row\n", settings_.inputName.c_str());
  fatal_ = true;
}

bool BatchRun::OutputComplete() const { return !fatal_ && (badRows_ == 0 || settings_.keepGoing); }
