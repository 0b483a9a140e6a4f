/*
 * Copies each record into the batch being filled and, on the hand-off's side, rebuilds it for the
 * taker. Cells and texts are kept as offsets, not pointers, because a batch's vectors may move as
 * they grow. Overlong reports are entries among the records, which keeps the order.
 */
#include "spreadsheet/row_relay.h"

#include <algorithm>

RowRelay::RowRelay(RowSink& taker)
    : taker_(taker), handoff_(kBatches, 1, [this](Batch& batch, unsigned) {
        Replay(batch);
        batch.Clear();
      }) {}

RowRelay::~RowRelay() { Finish(); }

// Clearing vectors keeps their capacity, so a reused batch seldom allocates.
void RowRelay::Batch::Clear() {
  text.clear();
  entries.clear();
  cells.clear();
  values.clear();
}

void RowRelay::Record(const CellRow& record) {
  Batch& batch = *handoff_.Fill();
  const std::size_t textBegin = batch.text.size();
  batch.text.insert(batch.text.end(), record.text.begin(), record.text.end());
  const std::size_t firstCell = batch.cells.size();
  // A cell in the record's text keeps its place in it; any other is copied.
  const char* const text = record.text.data();
  for (std::string_view cell : record.cells) {
    // With the record's text copied to offset 100, a cell 3 bytes into it begins at 103. A cell
    // from elsewhere goes after that text, outside the entry's textSize.
    if (!record.text.empty() && cell.data() >= text && cell.data() + cell.size() <= text + record.text.size()) {
      batch.cells.push_back({textBegin + static_cast<std::size_t>(cell.data() - text), cell.size()});
    } else {
      batch.cells.push_back({batch.text.size(), cell.size()});
      batch.text.insert(batch.text.end(), cell.begin(), cell.end());
    }
  }
  const std::size_t firstValue = batch.values.size();
  batch.values.insert(batch.values.end(), record.values.begin(), record.values.end());
  batch.entries.push_back({record.line, false, record.replacedBytes, record.unclosedQuote, firstCell,
                           record.cells.size(), !record.values.empty(), firstValue, textBegin, record.text.size()});
  // Checked only after a whole record is in, so no record is split between batches.
  if (batch.text.size() >= kBatchText || batch.entries.size() >= kBatchEntries) handoff_.Pass();
}

void RowRelay::Overlong(long line) {
  handoff_.Fill()->entries.push_back({line, true, false, false, 0, 0, false, 0, 0, 0});
  handoff_.Pass();
}

void RowRelay::Finish() {
  handoff_.Pass();
  handoff_.Drain();
}

void RowRelay::Replay(const Batch& batch) {
  for (const Entry& entry : batch.entries) {
    if (entry.overlong) {
      taker_.Overlong(entry.line);
      continue;
    }
    // The views point into the batch, which is cleared after Replay: the taker may use them only
    // during its call.
    views_.resize(entry.cells);
    for (std::size_t i = 0; i < entry.cells; ++i) {
      const Cell& cell = batch.cells[entry.firstCell + i];
      views_[i] = std::string_view(batch.text.data() + cell.begin, cell.size);
    }
    // The span takes its length from the cells, so a record's values must be none or one per cell.
    const std::span<const SheetValue> values =
        entry.values ? std::span<const SheetValue>(batch.values.data() + entry.firstValue, entry.cells)
                     : std::span<const SheetValue>();
    const std::string_view text(batch.text.data() + entry.textBegin, entry.textSize);
    taker_.Record(CellRow{views_, entry.line, entry.replacedBytes, entry.unclosedQuote, values, text});
  }
}
