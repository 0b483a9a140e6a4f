#include "batch/row_plan.h"

#include <optional>

#include "amount_text/amount_text.h"
#include "core/custom_plan.h"

RowPlan PlanRow(const RowEntries& entries) {
  // Each member set once (clearing the whole plan first shows in a row's time).
  RowPlan row;
  row.annualIncome = AnnualTaxableIncome(entries.items);
  row.incomeWrong = row.annualIncome <= 0;
  row.best = row.incomeWrong ? SplitPlan{0, 0} : PlanBestSplit(row.annualIncome);
  row.bestTax = ComputeTax(row.best.monthly, row.best.bonus);
  row.custom = CustomOutcome::None;
  row.plan = {};
  row.planTax = {};
  row.extraTax = 0;
  if (!entries.custom) return row;

  // The custom plan sees only the texts the window shows: its annual income and
  // the best plan's annual tax as two-decimal figures.
  const double annual = ShownAmount(row.annualIncome);
  const CustomPlanMemory fresh;
  const std::optional<SplitPlan> split =
      ReconcileCustomPlan(annual, entries.customMonthly, entries.customBonus, fresh);
  if (!split) {
    row.custom = CustomOutcome::Rejected;
    return row;
  }
  row.custom = CustomOutcome::Planned;
  row.plan = *split;
  row.planTax = ComputeTax(split->monthly, split->bonus);
  row.extraTax = row.planTax.annualTax - ShownAmount(row.bestTax.annualTax);
  return row;
}
