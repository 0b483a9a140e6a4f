#include "core/tax_schedule.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

namespace {

// The schedule, level 1 first. Each row's lower bound is the previous row's
// upper bound; level 1's is 0, exclusive.
constexpr TaxBracket kSchedule[] = {
    {500, 0.05, 0},
    {2000, 0.10, 25},
    {5000, 0.15, 125},
    {20000, 0.20, 375},
    {40000, 0.25, 1375},
    {60000, 0.30, 3375},
    {80000, 0.35, 6375},
    {100000, 0.40, 10375},
    {std::numeric_limits<double>::infinity(), 0.45, 15375},
};
static_assert(std::size(kSchedule) == 9);

constexpr double LowerBound(std::size_t level) { return level == 0 ? 0.0 : kSchedule[level - 1].upper; }

// A quick deduction is what makes amount * rate - deduction continuous at the
// level's lower bound: it grows by lower * (rate - previous rate). Checking it
// here catches a mistyped rate or deduction at build time.
constexpr bool DeductionsAreContinuous() {
  if (kSchedule[0].quickDeduction != 0) return false;
  for (std::size_t level = 1; level < std::size(kSchedule); ++level) {
    const TaxBracket& row = kSchedule[level];
    const TaxBracket& below = kSchedule[level - 1];
    const double expected = below.quickDeduction + LowerBound(level) * (row.rate - below.rate);
    const double gap = row.quickDeduction - expected;
    if (!(row.upper > below.upper) || gap > 1e-6 || gap < -1e-6) return false;
  }
  return true;
}
static_assert(DeductionsAreContinuous(), "schedule rows must rise and their deductions must match the rates");

// Tax of `base` at `row`. Level 1 subtracts nothing at all: its table
// deduction is 0, but the rule is that no deduction applies there.
double LevelTax(double base, const TaxBracket& row) {
  if (&row == &kSchedule[0]) return base * row.rate;
  return base * row.rate - row.quickDeduction;
}

// A tax rounded up to whole cents, counted in cents. ceil leaves a product
// that is already whole unchanged, and passes infinities and NaN through.
double CeilCents(double tax) { return std::ceil(tax * 100); }

}  // namespace

const TaxBracket* LookupBracket(double amount) {
  // From level 9 down, the first lower bound that the amount exceeds. Every
  // comparison with a NaN is false, so a NaN falls into no level.
  for (std::size_t level = std::size(kSchedule); level-- > 0;) {
    if (amount > LowerBound(level)) return &kSchedule[level];
  }
  return nullptr;
}

TaxBreakdown ComputeTax(double monthly, double bonus) {
  TaxBreakdown t{};  // every result starts at 0 and stays 0 without a level

  const double taxableMonth = monthly - MONTHLY_EXEMPTION;
  if (const TaxBracket* row = LookupBracket(taxableMonth)) {
    t.monthlyTax = LevelTax(taxableMonth, *row);
    t.monthlyRate = row->rate;
    t.monthlyQuickDeduction = row->quickDeduction;
  }

  // The bonus's level is that of its twelfth, but the rate applies to the
  // whole bonus and the deduction is taken once. The exemption is not used
  // here, even when the salary does not reach it.
  if (const TaxBracket* row = LookupBracket(bonus * kOneTwelfth)) {
    t.bonusTax = LevelTax(bonus, *row);
    t.bonusRate = row->rate;
    t.bonusQuickDeduction = row->quickDeduction;
  }

  // Each tax rounded up to whole cents, then the cents converted with the
  // nearest doubles to 0.12 (twelve months) and 0.01. These products are not
  // exact, and their last bit reaches the total (7511 * 0.12 is
  // 901.3199999999999), so keep the two products and their order as they are.
  const double salaryPart = CeilCents(t.monthlyTax) * 0.12;
  const double bonusPart = CeilCents(t.bonusTax) * 0.01;
  t.annualTax = salaryPart + bonusPart;
  return t;
}
