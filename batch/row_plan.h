#pragma once
// One employee's plans, exactly as the calculator window computes them for the
// same entries: the best plan as its best-plan button does, and the custom
// plan as its custom button does when pressed once right after, in a fresh
// window (so with the custom plan's memory at (0, 0)).

#include "core/best_split.h"
#include "core/tax_schedule.h"

struct RowEntries {
  PayItems items;
  bool custom;           // a custom figure was given
  double customMonthly;  // 0 when its cell is empty
  double customBonus;
};

enum class CustomOutcome { None, Rejected, Planned };

struct RowPlan {
  double annualIncome;
  bool incomeWrong;  // annual income 0 or less: the best plan is a zero split
  SplitPlan best;
  TaxBreakdown bestTax;
  CustomOutcome custom;
  SplitPlan plan;      // the custom plan, when Planned
  TaxBreakdown planTax;
  double extraTax;     // the custom plan's annual tax less the best plan's as shown
};

// Best plan: A = AnnualTaxableIncome; A <= 0 gives the zero split, otherwise
// PlanBestSplit(A); taxed with ComputeTax. Custom plan: the annual income is
// read back from its two-decimal text (the best plan copies that text into
// the custom field), reconciled with a fresh memory and taxed; the extra tax
// is against ParseAmount of the best plan's annual tax text.
RowPlan PlanRow(const RowEntries& entries);
