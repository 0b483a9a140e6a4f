#pragma once
// The columns the planner adds after the input's own, in order.

#include <cstddef>
#include <cstring>
#include <span>

#include "batch/row_plan.h"

enum class FigureKind {
  Amount,   // FormatAmount
  Percent,  // FormatPercent of the rate times 100, as the window shows rates
};

struct ResultColumn {
  const char* key;      // the English name
  const char* chinese;  // the window's group, row and column labels, blank-separated
  FigureKind kind;
  bool custom;          // only when the input has custom figures
  bool annualTax;       // shown on red, as in the window
  bool totalled;        // summed in the workbook's totals row
  std::size_t figure;   // where the figure lies in RowPlan (a rate as a fraction)
};

// The figure of `column` in `plan`: an amount as it stands, a rate times 100.
// Read by its place rather than through a function, so that a row's twenty
// figures cost no calls.
inline double FigureOf(const ResultColumn& column, const RowPlan& plan) {
  double figure;
  std::memcpy(&figure, reinterpret_cast<const char*>(&plan) + column.figure, sizeof figure);
  return column.kind == FigureKind::Percent ? figure * 100 : figure;
}

// Every figure column; those with `custom` apply only to Planned custom plans.
std::span<const ResultColumn> ResultColumns();

// The last column, a text: the window's messages, or what was wrong with a row.
inline constexpr char kStatusKey[] = "status";
inline constexpr char kStatusChinese[] = "状态";
