#pragma once
// The plans' first rows as their texts, kept while the plans go on to the
// front's writer: for a front that shows them (the page's table of the first
// plans). The header and each cell as the CSV plans write them (the input's
// cells as they stand, each figure as the window's text, the status).

#include <cstddef>
#include <string>
#include <vector>

#include "batch/table_writer.h"

class FirstRows final : public TableWriter {
 public:
  // Passes everything on to `next`, keeping the header and the first `limit` rows.
  FirstRows(TableWriter& next, std::size_t limit) : next_(next), limit_(limit) {}

  void Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
              bool chinese) override;
  void AmountCells(std::span<const int> cells) override { next_.AmountCells(cells); }
  void Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) override;
  bool Finish(std::string& problem) override { return next_.Finish(problem); }

  const std::vector<std::string>& header() const { return header_; }
  const std::vector<std::vector<std::string>>& rows() const { return rows_; }

 private:
  TableWriter& next_;
  std::size_t limit_;
  std::span<const ResultColumn* const> results_;
  std::vector<std::string> header_;
  std::vector<std::vector<std::string>> rows_;
};
