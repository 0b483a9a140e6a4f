#pragma once
// CSV for a spreadsheet, of text cells a row at a time: UTF-8 with a
// byte-order mark (so that Chinese opens intact), CRLF line ends, a cell
// quoted when it holds a comma, a quote or a line break (its quotes doubled)
// and written as it stands otherwise. Written through a fixed buffer into an
// open file descriptor (which it does not close) or a front's sink, so that
// memory stays flat.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "zip/zip_writer.h"

class CsvWriter {
 public:
  static constexpr std::size_t kBufferSize = 1 << 20;
  // Writes the byte-order mark. The buffer is of `bufferSize` bytes, grown
  // to hold a longer cell.
  explicit CsvWriter(int fd, std::size_t bufferSize = kBufferSize);
  explicit CsvWriter(ZipSink& sink, std::size_t bufferSize = kBufferSize);

  // The row's next cell.
  void Cell(std::string_view text);
  // The row's next cells, as many calls of Cell would write them; a stretch
  // of cells lying one comma apart in one text, with no quote or line break,
  // is copied at once.
  void Cells(std::span<const std::string_view> texts);
  // The row's next `count` cells, whose texts need no quotes, written in
  // place: write(i, out) writes cell i's text, at most `room` bytes, at
  // `out` and returns its end.
  template <typename Write>
  void CellsInPlace(std::size_t count, std::size_t room, Write&& write);
  // Ends the row.
  void EndRow();
  // The row's last cell, then its end.
  void EndRow(std::string_view lastCell);

  // Hands on what the buffer holds. True when every byte so far was taken;
  // else error() is the errno of the first write that failed (a sink keeps
  // its own reason), and nothing was written after it.
  bool Finish();
  int error() const { return error_; }

 private:
  void Put(std::string_view bytes);
  void PutChar(char c);
  void Flush();
  void Separate() {
    if (inRow_) PutChar(',');
    inRow_ = true;
  }

  int fd_ = -1;
  ZipSink* sink_ = nullptr;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  int error_ = 0;  // errno of the first failed write
  bool inRow_ = false;  // a cell of the row is written
};

template <typename Write>
void CsvWriter::CellsInPlace(std::size_t count, std::size_t room, Write&& write) {
  // Room for a comma and the longest text, checked once for both.
  const std::size_t most = 1 + room;
  if (buffer_.size() < most) {
    Flush();
    buffer_.resize(most);
  }
  // Through local pointers: a store of a text's bytes could be to any of the
  // writer's members as far as the compiler knows, each read again after it.
  char* begin = buffer_.data();
  char* out = begin + used_;
  const std::size_t size = buffer_.size();
  bool separate = inRow_;
  for (std::size_t i = 0; i < count; ++i) {
    if (static_cast<std::size_t>(begin + size - out) < most) {
      used_ = static_cast<std::size_t>(out - begin);
      Flush();
      out = begin + used_;
    }
    if (separate) *out++ = ',';
    separate = true;
    out = write(i, out);
  }
  used_ = static_cast<std::size_t>(out - begin);
  inRow_ = separate;
}
