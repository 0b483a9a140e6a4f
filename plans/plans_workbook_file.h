#pragma once
// The plans' workbook into a file: its sheet deflated by zlib on a few
// threads (the block deflater), through a fixed buffer into an open file
// descriptor (which it does not close). Finish reports a failed write or a
// compressor out of memory.

#include <memory>

#include "batch/table_writer.h"

class PlansWorkbookFile : public TableWriter {
 public:
  explicit PlansWorkbookFile(int fd);
  ~PlansWorkbookFile() override;
  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void AmountCells(std::span<const int> cells) override;
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;
  bool Finish(std::string& problem) override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
