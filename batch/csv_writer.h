#pragma once
// The plans as CSV for a spreadsheet: UTF-8 with a byte-order mark (so the
// Chinese opens intact), CRLF line ends, a cell quoted when it holds a comma, a
// quote or a line break (quotes doubled). Written through a fixed buffer.

#include <string>
#include <vector>

#include "amount_text/amount_text.h"
#include "batch/table_writer.h"

class CsvWriter : public TableWriter {
 public:
  // Writes to the open file descriptor `fd`, which it does not close, in
  // pieces of `bufferSize` bytes (a longer cell grows the buffer to its size).
  explicit CsvWriter(int fd, std::size_t bufferSize = 1 << 20);
  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;
  bool Finish(std::string& problem) override;

 protected:
  // Hands on `size` bytes of the text; returns how many were taken (0 or less,
  // with errno set, when none could be). Writes to the file descriptor unless a
  // front gives the text elsewhere.
  virtual long Emit(const char* bytes, std::size_t size);

 private:
  void Cell(std::string_view text, bool first);
  // A row's figure in a result column, decided before its text is written.
  struct Slot {
    std::size_t column;  // the column's place among ResultColumns()
    bool percent;        // a rate, written with " %"
    bool present;        // the column has a figure in this row
    bool quick;          // its text is written from `amount`
    double figure;
    QuickAmount amount;
  };
  void Put(std::string_view bytes);
  void PutChar(char c);
  void Flush();

  int fd_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  int error_ = 0;  // errno of the first failed write
  std::span<const ResultColumn* const> results_;
  std::vector<Slot> slots_;  // one for each of results_
};
