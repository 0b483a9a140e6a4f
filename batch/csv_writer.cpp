#include "batch/csv_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <unistd.h>

#include "amount_text/amount_text.h"
#include "spreadsheet/byte_search.h"
#include "spreadsheet/short_copy.h"
#include "system/write_every.h"

namespace {

// Whether `text` holds a comma, a quote or a line break, and so must be quoted.
bool NeedsQuotes(std::string_view text) {
  const char* const end = text.data() + text.size();
  return FindFirstOf(text.data(), end, ByteSet<4>{',', '"', '\r', '\n'}) != end;
}

}  // namespace

// Never less than the room Row makes for one figure.
CsvWriter::CsvWriter(int fd, std::size_t bufferSize)
    : fd_(fd), buffer_(std::max<std::size_t>(bufferSize, 1 + kPercentTextRoom)) {
  Put("\xEF\xBB\xBF");
}

void CsvWriter::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                       bool chinese) {
  results_ = results;
  slots_.resize(results.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    slots_[i].column = ColumnIndex(*results[i]);
    slots_[i].percent = results[i]->kind == FigureKind::Percent;
  }
  bool first = true;
  for (std::string_view cell : input) Cell(cell, std::exchange(first, false));
  for (const ResultColumn* column : results) Cell(chinese ? column->chinese : column->key, std::exchange(first, false));
  Cell(chinese ? kStatusChinese : kStatusKey, first);
  Put("\r\n");
}

// How many of the first `cells` lie end to end in one text, one comma apart,
// with no comma, quote or line break in any of them (as a record read in
// place gives them, or a worksheet's row before the empty cells it lacks at
// its end): that stretch of text is what Cell would write for them one by
// one. 0 when they do not.
std::size_t PlainStretch(std::span<const std::string_view> cells, std::string_view& stretch) {
  if (cells.empty() || !cells.front().data()) return 0;
  const char* const begin = cells.front().data();
  const char* end = begin + cells.front().size();
  std::size_t count = 1;
  for (; count < cells.size(); ++count) {
    const std::string_view cell = cells[count];
    if (cell.data() != end + 1 || *end != ',') break;
    end = cell.data() + cell.size();
  }
  stretch = std::string_view(begin, static_cast<std::size_t>(end - begin));
  // The commas between the cells are the only ones.
  if (FindFirstOf(begin, end, ByteSet<3>{'"', '\r', '\n'}) != end) return 0;
  return CountOf(begin, end, ',') == count - 1 ? count : 0;
}

void CsvWriter::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  bool first = true;
  std::string_view stretch;
  const std::size_t plain = PlainStretch(cells, stretch);
  if (plain > 0) Put(stretch), first = false;
  for (std::string_view cell : cells.subspan(plain)) Cell(cell, std::exchange(first, false));
  // Figure texts never need quotes. First every figure's cents, then the
  // texts: the roundings of a row's figures do not depend on one another, and
  // so overlap, while each text waits for the length of the one before it.
  ResultFigures figures;
  if (plan) FiguresOf(*plan, figures);
  for (std::size_t i = 0; i < results_.size(); ++i) {
    Slot& slot = slots_[i];
    slot.present = HasFigure(*results_[i], plan);
    if (!slot.present) continue;
    slot.figure = figures[slot.column];
    slot.quick = DecideQuickAmount(slot.figure, slot.amount);
  }
  // The texts through local pointers: a store of a text's bytes could be to
  // any of the writer's members as far as the compiler knows, each read
  // again after it.
  const Slot* const slots = slots_.data();
  char* begin = buffer_.data();
  char* out = begin + used_;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // Room for the comma and the longest text, checked once for both.
    if (begin + buffer_.size() - out < static_cast<std::ptrdiff_t>(1 + kPercentTextRoom)) {
      used_ = static_cast<std::size_t>(out - begin);
      Flush();
      begin = buffer_.data();
      out = begin + used_;
    }
    if (!std::exchange(first, false)) *out++ = ',';
    const Slot& slot = slots[i];
    if (!slot.present) continue;
    if (slot.quick) {
      out = WriteQuickAmount(out, slot.amount);
      if (slot.percent) out = std::copy_n(" %", 2, out);
    } else {
      out = slot.percent ? FormatPercentTo(out, out + kPercentTextRoom, slot.figure)
                         : FormatAmountTo(out, out + kPercentTextRoom, slot.figure);
    }
  }
  used_ = static_cast<std::size_t>(out - begin);
  if (status.empty() && used_ + 3 <= buffer_.size()) {
    // The common row: no status text, so its comma and the line end at once.
    std::memcpy(buffer_.data() + used_, first ? "\r\n" : ",\r\n", first ? 2 : 3);
    used_ += first ? 2 : 3;
    return;
  }
  Cell(status, first);
  Put("\r\n");
}

void CsvWriter::Cell(std::string_view text, bool first) {
  if (!first) PutChar(',');
  if (!NeedsQuotes(text)) {
    Put(text);
    return;
  }
  Put("\"");
  for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    Put(text.substr(0, quote + 1));
    Put("\"");
    text.remove_prefix(quote + 1);
  }
  Put(text);
  Put("\"");
}

void CsvWriter::Put(std::string_view bytes) {
  if (bytes.size() <= 16 && used_ + 16 <= buffer_.size()) {
    CopyShort(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return;
  }
  if (bytes.empty()) return;  // an empty cell may have no data pointer at all
  if (used_ + bytes.size() > buffer_.size()) {
    Flush();
    if (bytes.size() > buffer_.size()) buffer_.resize(bytes.size());
  }
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void CsvWriter::PutChar(char c) {
  if (used_ == buffer_.size()) Flush();
  buffer_[used_++] = c;
}

void CsvWriter::Flush() {
  if (error_ == 0) {
    error_ = WriteEvery(std::span<const char>(buffer_.data(), used_),
                        [this](const char* bytes, std::size_t size) { return Emit(bytes, size); });
  }
  used_ = 0;
}

long CsvWriter::Emit(const char* bytes, std::size_t size) { return write(fd_, bytes, size); }

bool CsvWriter::Finish(std::string& problem) {
  Flush();
  if (error_ == 0) return true;
  problem = std::strerror(error_);
  return false;
}
