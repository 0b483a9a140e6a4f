#include "spreadsheet/csv_writer.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "spreadsheet/byte_search.h"
#include "spreadsheet/short_copy.h"
#include "system/write_every.h"

namespace {

// Whether `text` holds a comma, a quote or a line break, and so must be quoted.
bool NeedsQuotes(std::string_view text) {
  const char* const end = text.data() + text.size();
  return FindFirstOf(text.data(), end, ByteSet<4>{',', '"', '\r', '\n'}) != end;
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

// Never less than a short copy's 16 bytes.
constexpr std::size_t kLeastBuffer = 16;

}  // namespace

CsvWriter::CsvWriter(int fd, std::size_t bufferSize) : fd_(fd), buffer_(std::max(bufferSize, kLeastBuffer)) {
  Put("\xEF\xBB\xBF");
}

CsvWriter::CsvWriter(ZipSink& sink, std::size_t bufferSize)
    : sink_(&sink), buffer_(std::max(bufferSize, kLeastBuffer)) {
  Put("\xEF\xBB\xBF");
}

void CsvWriter::Cells(std::span<const std::string_view> texts) {
  std::string_view stretch;
  const std::size_t plain = PlainStretch(texts, stretch);
  if (plain > 0) {
    Separate();
    Put(stretch);
  }
  for (std::string_view text : texts.subspan(plain)) Cell(text);
}

void CsvWriter::Cell(std::string_view text) {
  Separate();
  if (!NeedsQuotes(text)) {
    Put(text);
    return;
  }
  PutChar('"');
  for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    Put(text.substr(0, quote + 1));
    PutChar('"');
    text.remove_prefix(quote + 1);
  }
  Put(text);
  PutChar('"');
}

void CsvWriter::EndRow() {
  Put("\r\n");
  inRow_ = false;
}

void CsvWriter::EndRow(std::string_view lastCell) {
  // The common row of plans: its status empty, so its comma and the line end at once.
  if (lastCell.empty() && used_ + 3 <= buffer_.size()) {
    std::memcpy(buffer_.data() + used_, inRow_ ? ",\r\n" : "\r\n", inRow_ ? 3 : 2);
    used_ += inRow_ ? 3 : 2;
    inRow_ = false;
    return;
  }
  Cell(lastCell);
  EndRow();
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
  const std::span<const char> text(buffer_.data(), used_);
  used_ = 0;
  if (sink_) sink_->Put(text);
  else if (error_ == 0) error_ = WriteEvery(fd_, text);
}

bool CsvWriter::Finish() {
  Flush();
  return error_ == 0;
}
