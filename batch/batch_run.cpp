#include "batch/batch_run.h"

#include "batch/cell_amount.h"
#include "batch/row_plan.h"

namespace {

bool IsBlank(std::string_view cell) {
  for (char c : cell)
    if (!(c == ' ' || (c >= '\t' && c <= '\r'))) return false;
  return true;
}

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
  bool blank = true;
  for (std::string_view cell : record.cells) blank = blank && IsBlank(cell);
  if (blank && !record.replacedBytes && !record.unclosedQuote) return;  // an empty line of a spreadsheet
  ++rows_;

  status_.clear();
  const auto problem = [&](const std::string& english, const std::string& chinese) {
    Problem(record.line, english, chinese);
  };
  if (record.replacedBytes) {
    const std::string name = EncodingName(decoder_.encoding());
    problem("bytes that are not " + name + " text", "含有不是" + name + "文本的字节");
  }
  if (record.unclosedQuote)
    problem("a quoted cell is not closed at the end of the input", "引号内的单元格到输入末尾仍未结束");
  cells_.assign(record.cells.begin(), record.cells.end());
  if (cells_.size() > map_.width) {
    bool extra = false;
    for (std::size_t i = map_.width; i < cells_.size(); ++i) extra = extra || !IsBlank(cells_[i]);
    if (extra) {
      const std::string have = std::to_string(cells_.size()), header = std::to_string(map_.width);
      problem(have + " cells where the header has " + header, "有" + have + "个单元格，而标题行只有" + header + "个");
    }
  }
  cells_.resize(map_.width);  // missing cells are empty; extra empty ones dropped

  RowEntries entries{};
  bool customGiven = false;
  for (std::size_t c = 0; c < kInputColumns.size(); ++c) {
    if (map_.cell[c] == kAbsent) continue;
    const std::string_view cell = cells_[static_cast<std::size_t>(map_.cell[c])];
    double value = 0;
    if (!ReadCellAmount(cell, value, scratch_)) {
      const std::string& header = headers_[static_cast<std::size_t>(map_.cell[c])];
      problem("column \"" + header + "\": '" + Quoted(cell) + "' is not an amount",
              "列“" + header + "”：“" + Quoted(cell) + "”不是金额");
      continue;
    }
    if (kInputColumns[c].item) entries.items.*kInputColumns[c].item = value;
    else (c == kCustomMonthly ? entries.customMonthly : entries.customBonus) = value;
    if (!kInputColumns[c].item) customGiven = customGiven || !IsBlank(cell);
  }
  if (!status_.empty()) {
    ++badRows_;
    if (settings_.keepGoing) writer_.Row(cells_, nullptr, status_);
    return;
  }
  if (badRows_ > 0 && !settings_.keepGoing) return;  // nothing will be kept

  entries.custom = customGiven;
  const RowPlan plan = PlanRow(entries);
  if (plan.incomeWrong) status_ += kIncomeWrong;
  if (plan.custom == CustomOutcome::Rejected) status_ += kSplitWrong;
  writer_.Row(cells_, &plan, status_);
}

void BatchRun::EndOfInput() {
  if (headerSeen_) return;
  std::fprintf(errors_, "%s: no header row\n", settings_.inputName.c_str());
  fatal_ = true;
}

bool BatchRun::OutputComplete() const { return !fatal_ && (badRows_ == 0 || settings_.keepGoing); }
