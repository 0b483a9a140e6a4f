/*
 * Copies the header and the leading rows as text while handing every call on unchanged to the next
 * writer.
 */
#include "plans/first_rows.h"

#include "amount_text/amount_text.h"

void FirstRows::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                       bool chinese) {
  // Only a view is kept: the caller's columns must outlive the last Row.
  results_ = results;
  header_.assign(input.begin(), input.end());
  for (const ResultColumn* column : results) header_.emplace_back(ResultName(*column, chinese));
  header_.emplace_back(StatusName(chinese));
  next_.Header(input, results, chinese);
}

void FirstRows::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  if (rows_.size() < limit_) {
    std::vector<std::string>& row = rows_.emplace_back(cells.begin(), cells.end());
    for (const ResultColumn* column : results_) {
      // `plan` may be null, so this test has to come before it is dereferenced; the empty cell
      // keeps later columns aligned.
      if (!HasFigure(*column, plan)) {
        row.emplace_back();
        continue;
      }
      const double figure = FigureOf(*column, *plan);
      row.push_back(column->kind == FigureKind::Percent ? FormatPercent(figure) : FormatAmount(figure));
    }
    row.emplace_back(status);
  }
  next_.Row(cells, plan, status);
}
