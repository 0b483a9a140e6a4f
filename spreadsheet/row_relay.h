#pragma once
// Records handed on from the thread that reads them to a thread of the
// relay's own that takes them (the planner), a batch at a time through the
// bounded hand-off: reading a worksheet (inflating it and reading its XML)
// and planning its rows then go on side by side, on as many cores. The
// records reach the taker in their order, with an overlong record's report
// in its place, each as it was given (its cells, their values, the text they
// lie in, laid out the same way), and the taker is called from one thread
// only (the reading one's where the system gives no thread). Memory stays
// the same however long the list: a batch is a few hundred kilobytes, or one
// record where a record is longer.

#include <cstddef>
#include <string_view>
#include <vector>

#include "spreadsheet/cell_row.h"
#include "system/handoff.h"

class RowRelay final : public RowSink {
 public:
  // Starts the thread that hands the records on to `taker`.
  explicit RowRelay(RowSink& taker);
  // Finishes, if Finish has not been called.
  ~RowRelay();
  RowRelay(const RowRelay&) = delete;
  RowRelay& operator=(const RowRelay&) = delete;

  // Copies the record in; waits while every buffer is full.
  void Record(const CellRow& record) override;
  void Overlong(long line) override;
  // Hands on what is left and returns once the taker has taken it all.
  void Finish();

 private:
  struct Entry {
    long line;
    bool overlong;  // the report of an overlong record, no record
    bool replacedBytes, unclosedQuote;
    std::size_t firstCell, cells;  // in Batch::cells
    bool values;                   // Batch::values has one for each cell, from firstValue
    std::size_t firstValue;
    std::size_t textBegin, textSize;
  };
  struct Cell {
    std::size_t begin, size;  // in Batch::text
  };
  struct Batch {
    std::vector<char> text;
    std::vector<Entry> entries;
    std::vector<Cell> cells;
    std::vector<SheetValue> values;
    void Clear();
  };
  static constexpr std::size_t kBatches = 4;
  static constexpr std::size_t kBatchText = 256 * 1024, kBatchEntries = 2048;

  // The taking side.
  void Replay(const Batch& batch);

  RowSink& taker_;
  std::vector<std::string_view> views_;  // the taking side's record's cells
  // Never stopped while the relay lives, so that Fill always lends a batch
  // (the reading side's to fill until passed).
  Handoff<Batch> handoff_;  // last: its thread ends before the rest goes
};
