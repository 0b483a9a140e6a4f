#pragma once
// The run's totals of the year's tax (PlanTotals), added a planned row at a time.

#include <cmath>

#include "amount_text/amount_text.h"
#include "batch/batch_result.h"
#include "batch/row_plan.h"

// A figure as a totals row adds it: the number its text shows, so that the
// total is the sum of the figures a reader sees; nothing for a figure
// without a number (its cell holds the text 1.#J). The plans workbook's
// totals row adds its cells so.
inline double TotalledPart(double figure) { return std::isfinite(figure) ? ShownAmount(figure) : 0; }

// Adds the planned row `plan` to `totals`. Cannot fail.
inline void AddToTotals(PlanTotals& totals, const RowPlan& plan) {
  totals.bestTax += TotalledPart(plan.bestTax.annualTax);
  if (plan.custom != CustomOutcome::Planned) return;
  ++totals.customPlans;
  totals.customTax += TotalledPart(plan.planTax.annualTax);
  totals.extraTax += TotalledPart(plan.extraTax);
}
