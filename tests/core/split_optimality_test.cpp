// A property of the split table as a whole: for incomes across its whole
// range, the recommended split adds up to the income and no other split of
// the same income costs less tax. A mistyped bound, held bonus or held salary
// makes some income pay more than it needs to, which this finds.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/best_split.h"
#include "core/tax_schedule.h"
#include "tests/core/exact_double.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The upper bounds of the schedule's levels 1 to 8.
constexpr double kScheduleEdges[] = {500, 2000, 5000, 20000, 40000, 60000, 80000, 100000};
// The bounds of the split table's bounded rows.
constexpr double kSplitBounds[] = {30000,  36000,  59500,  72000,  130000, 144000,
                                   379000, 504000, 964000, 984000, 1664000};
constexpr double kHighestIncome = 3e6;
constexpr int kBonusGridSteps = 64;

// Incomes to try: around every bound of the table, every 1000 up to 3e6, and
// a seeded random set. The generator's output sequence is fixed by the
// standard, and the conversion to a double is done here, so the set is the
// same on every platform.
std::vector<double> SampleIncomes() {
  std::vector<double> incomes;
  for (double bound : kSplitBounds) {
    for (double offset : {-1.0, -0.01, 0.0, 0.01, 1.0}) incomes.push_back(bound + offset);
    incomes.push_back(std::nextafter(bound, 0.0));
    incomes.push_back(std::nextafter(bound, kInf));
  }
  for (int thousands = 1; thousands <= 3000; ++thousands) incomes.push_back(thousands * 1000.0);
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 2000; ++i) {
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;  // [0, 1)
    incomes.push_back(0.01 + unit * kHighestIncome);
  }
  return incomes;
}

// Other splits of `annual`: the bonus on every edge of the schedule times 12,
// the salary on every edge plus the exemption, and a grid of bonuses from 0 to
// the whole income. Only splits with neither part negative.
std::vector<SplitPlan> OtherSplits(double annual) {
  std::vector<SplitPlan> splits;
  auto withBonus = [&](double bonus) {
    if (bonus >= 0 && bonus <= annual) splits.push_back({(annual - bonus) * kOneTwelfth, bonus});
  };
  auto withSalary = [&](double monthly) {
    if (monthly * 12 <= annual) splits.push_back({monthly, annual - monthly * 12});
  };
  withBonus(0);
  withSalary(MONTHLY_EXEMPTION);
  for (double edge : kScheduleEdges) {
    withBonus(edge * 12);
    withSalary(MONTHLY_EXEMPTION + edge);
  }
  for (int step = 0; step <= kBonusGridSteps; ++step) withBonus(annual * step / kBonusGridSteps);
  return splits;
}

// The year's tax before any rounding to cents.
double UnroundedTax(const TaxBreakdown& t) { return 12 * t.monthlyTax + t.bonusTax; }

TEST(SplitOptimality, BestSplitAddsUpAndNoOtherSplitCostsLess) {
  // Rounding each month up to a cent can cost up to 0.12 a year more than
  // rounding one bonus once, so the rounded taxes of two equally good splits
  // may differ by just under 0.13. The unrounded taxes must agree to the
  // double arithmetic's noise, which is far below what a bound that is off by
  // one cent would cost (a cent times a five-point rate difference).
  constexpr double kRoundedSlack = 0.13;
  constexpr double kUnroundedSlackPerYuan = 1e-12;
  constexpr int kSumUlps = 4;
  int failures = 0;

  for (double annual : SampleIncomes()) {
    const SplitPlan best = PlanBestSplit(annual);
    const double ulp = std::nextafter(annual, kInf) - annual;
    const double sum = best.monthly * 12 + best.bonus;
    if (!(std::fabs(sum - annual) <= kSumUlps * ulp)) {
      ADD_FAILURE() << "A " << DoubleText(annual) << ": 12 * " << DoubleText(best.monthly) << " + "
                    << DoubleText(best.bonus) << " = " << DoubleText(sum);
      ++failures;
    }

    const TaxBreakdown bestTax = ComputeTax(best.monthly, best.bonus);
    for (const SplitPlan& other : OtherSplits(annual)) {
      const TaxBreakdown otherTax = ComputeTax(other.monthly, other.bonus);
      const bool roundedWorse = bestTax.annualTax > otherTax.annualTax + kRoundedSlack;
      const bool unroundedWorse =
          UnroundedTax(bestTax) > UnroundedTax(otherTax) + kUnroundedSlackPerYuan * annual;
      if (roundedWorse || unroundedWorse) {
        ADD_FAILURE() << "A " << DoubleText(annual) << ": best (" << best.monthly << ", " << best.bonus
                      << ") pays " << DoubleText(bestTax.annualTax) << ", unrounded "
                      << DoubleText(UnroundedTax(bestTax)) << "; (" << other.monthly << ", " << other.bonus
                      << ") pays " << DoubleText(otherTax.annualTax) << ", unrounded "
                      << DoubleText(UnroundedTax(otherTax));
        ++failures;
        break;
      }
    }
    if (failures >= 10) FAIL() << "stopping after " << failures << " failing incomes";
  }
}

}  // namespace
