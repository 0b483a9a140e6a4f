#pragma once
// The annual taxable income formed from the monthly pay items, and the
// recommended split of it between twelve monthly salaries and one year-end
// bonus. Pure functions over doubles: no state, no allocation, no exceptions,
// no failure path.

#include "core/pay_items.h"

// A monthly salary (paid twelve times) and a year-end bonus.
struct SplitPlan {
  double monthly;
  double bonus;
};

// The year's taxable income: every monthly item times 12, added to or taken
// from a running sum in the order of kPayItemTable (wages first, department
// remuneration last), then subsidyMonths * subsidyPerMonth added. Each
// multiplication and addition is one double operation in that order, so the
// rounding falls where the window expects it. The monthly exemption is not
// taken off here (ComputeTax does that). Any doubles are accepted; the result
// may be 0, negative, infinite or NaN, which the caller must refuse.
double AnnualTaxableIncome(const PayItems& items);

// The recommended split of `annual` from a fixed table of income ranges
// (first range whose inclusive upper bound `annual` does not exceed): in each
// range either the bonus is held where its twelfth sits on a schedule edge and
// monthly = (annual - bonus) * kOneTwelfth, or the salary is held where it
// less the exemption sits on an edge and bonus = annual - 12 * salary (one
// constant). 12 * monthly + bonus equals `annual` up to double rounding.
// Meant for annual > 0; other values still return without failing (a NaN
// falls through to the last, unbounded range: bonus 720000, monthly NaN).
SplitPlan PlanBestSplit(double annual);
