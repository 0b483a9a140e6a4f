#include "batch/csv_writer.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <unistd.h>

#include "amount_text/amount_text.h"

CsvWriter::CsvWriter(int fd, std::size_t bufferSize) : fd_(fd), buffer_(bufferSize) { Put("\xEF\xBB\xBF"); }

void CsvWriter::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                       bool chinese) {
  results_ = results;
  bool first = true;
  for (std::string_view cell : input) Cell(cell, std::exchange(first, false));
  for (const ResultColumn* column : results) Cell(chinese ? column->chinese : column->key, std::exchange(first, false));
  Cell(chinese ? kStatusChinese : kStatusKey, first);
  Put("\r\n");
}

void CsvWriter::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  bool first = true;
  for (std::string_view cell : cells) Cell(cell, std::exchange(first, false));
  for (const ResultColumn* column : results_) {
    if (!std::exchange(first, false)) PutChar(',');
    if (HasFigure(*column, plan)) Figure(column->figure(*plan), column->kind);
  }
  Cell(status, first);
  Put("\r\n");
}

// Figure texts never need quotes; the common ones are written in place.
void CsvWriter::Figure(double figure, FigureKind kind) {
  if (used_ + kShortFigureRoom + 2 > buffer_.size()) Flush();
  if (const std::size_t length = ShortAmountText(figure, buffer_.data() + used_)) {
    used_ += length;
    if (kind == FigureKind::Percent) Put(" %");
    return;
  }
  Put(kind == FigureKind::Amount ? FormatAmount(figure) : FormatPercent(figure));
}

void CsvWriter::Cell(std::string_view text, bool first) {
  if (!first) PutChar(',');
  bool special = false;  // no early exit: the loop is short and stays branch-free
  for (char c : text) special |= (c == ',') | (c == '"') | (c == '\r') | (c == '\n');
  if (!special) {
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
  const char* p = buffer_.data();
  std::size_t left = used_;
  while (left > 0 && error_ == 0) {
    const ssize_t n = write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  used_ = 0;
}

bool CsvWriter::Finish(std::string& problem) {
  Flush();
  if (error_ == 0) return true;
  problem = std::strerror(error_);
  return false;
}
