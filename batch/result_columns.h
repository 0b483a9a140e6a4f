#pragma once
// The columns the planner adds after the input's own, in order.

#include <array>
#include <cstddef>
#include <span>

#include "batch/row_plan.h"

enum class FigureKind {
  Amount,   // FormatAmount
  Percent,  // FormatPercent of the rate times 100, as the window shows rates
};

struct ResultColumn {
  const char* key;                        // the English name
  const char* chinese;                    // the window's group, row and column labels, blank-separated
  double (*figure)(const RowPlan& plan);  // where the plan holds it (a rate as a fraction)
  FigureKind kind = FigureKind::Amount;
  bool custom = false;                    // only when the input has custom figures
  bool annualTax = false;                 // shown on red, as in the window
  bool totalled = false;                  // summed in the workbook's totals row
};

// The figure of `column` in `plan`: an amount as it stands, a rate times 100.
inline double FigureOf(const ResultColumn& column, const RowPlan& plan) {
  const double figure = column.figure(plan);
  return column.kind == FigureKind::Percent ? figure * 100 : figure;
}

// Every figure column; those with `custom` apply only to Planned custom plans.
std::span<const ResultColumn> ResultColumns();

// Every column's figure of `plan`, figures[i] FigureOf(ResultColumns()[i],
// plan): for a writer of many rows, in one pass with no call through the
// table for each figure (the custom columns' figures count only for a Planned
// custom plan).
inline constexpr std::size_t kResultColumnCount = 20;
using ResultFigures = std::array<double, kResultColumnCount>;
void FiguresOf(const RowPlan& plan, ResultFigures& figures);

// Where `column`, one of ResultColumns(), stands among them.
std::size_t ColumnIndex(const ResultColumn& column);

// The last column, a text: the window's messages, or what was wrong with a row.
inline constexpr char kStatusKey[] = "status";
inline constexpr char kStatusChinese[] = "状态";
