#include "plans/plans_csv.h"

#include <algorithm>
#include <cstring>

void PlansCsv::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                      bool chinese) {
  results_ = results;
  slots_.resize(results.size());
  for (std::size_t i = 0; i < results.size(); ++i) {
    slots_[i].column = ColumnIndex(*results[i]);
    slots_[i].percent = results[i]->kind == FigureKind::Percent;
  }
  csv_.Cells(input);
  for (const ResultColumn* column : results) csv_.Cell(ResultName(*column, chinese));
  csv_.Cell(StatusName(chinese));
  csv_.EndRow();
}

void PlansCsv::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  csv_.Cells(cells);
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
  const Slot* const slots = slots_.data();
  csv_.CellsInPlace(slots_.size(), kPercentTextRoom, [slots](std::size_t i, char* out) {
    const Slot& slot = slots[i];
    if (!slot.present) return out;
    if (!slot.quick)
      return slot.percent ? FormatPercentTo(out, out + kPercentTextRoom, slot.figure)
                          : FormatAmountTo(out, out + kPercentTextRoom, slot.figure);
    out = WriteQuickAmount(out, slot.amount);
    return slot.percent ? std::copy_n(" %", 2, out) : out;
  });
  csv_.EndRow(status);
}

bool PlansCsv::Finish(std::string& problem) {
  if (csv_.Finish()) return true;
  problem = std::strerror(csv_.error());
  return false;
}
