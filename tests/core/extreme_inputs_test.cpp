// Doubles at the edges of the range (infinities, NaN, the largest and
// smallest magnitudes, signed zeros) through every core function: defined
// results, no trap, nothing for the sanitizers to report.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/best_split.h"
#include "core/custom_plan.h"
#include "core/tax_schedule.h"
#include "tests/core/exact_double.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

const double kExtremes[] = {kNaN,    -kNaN,   kInf,      -kInf,      kMax,   -kMax, 1e300,
                            -1e300,  1e-300,  0x1p-1074, -0x1p-1074, 0.0,    -0.0,  2000};

bool IsScheduleRateOrZero(double rate) {
  for (double r : {0.0, 0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45}) {
    if (rate == r) return true;
  }
  return false;
}

TEST(ExtremeInputs, ComputeTaxNeverGivesNaNOrANegativeTax) {
  for (double monthly : kExtremes) {
    for (double bonus : kExtremes) {
      SCOPED_TRACE(::testing::Message() << "monthly " << DoubleText(monthly) << " bonus " << DoubleText(bonus));
      const TaxBreakdown t = ComputeTax(monthly, bonus);
      for (double tax : {t.monthlyTax, t.bonusTax, t.annualTax, t.monthlyQuickDeduction, t.bonusQuickDeduction}) {
        EXPECT_FALSE(std::isnan(tax));
        EXPECT_GE(tax, 0.0);
      }
      EXPECT_TRUE(IsScheduleRateOrZero(t.monthlyRate)) << DoubleText(t.monthlyRate);
      EXPECT_TRUE(IsScheduleRateOrZero(t.bonusRate)) << DoubleText(t.bonusRate);
    }
  }
}

TEST(ExtremeInputs, ComputeTaxOfNaNIsZero) {
  const TaxBreakdown t = ComputeTax(kNaN, kNaN);
  for (double v : {t.monthlyTax, t.bonusTax, t.annualTax, t.monthlyRate, t.monthlyQuickDeduction, t.bonusRate,
                   t.bonusQuickDeduction}) {
    EXPECT_SAME_DOUBLE(v, 0.0);
  }
}

TEST(ExtremeInputs, ComputeTaxOfInfinityIsInfiniteAtLevel9) {
  const TaxBreakdown t = ComputeTax(kInf, kInf);
  EXPECT_SAME_DOUBLE(t.monthlyTax, kInf);
  EXPECT_SAME_DOUBLE(t.bonusTax, kInf);
  EXPECT_SAME_DOUBLE(t.annualTax, kInf);
  EXPECT_SAME_DOUBLE(t.monthlyRate, 0.45);
  EXPECT_SAME_DOUBLE(t.bonusQuickDeduction, 15375.0);
}

TEST(ExtremeInputs, ComputeTaxOfTheLargestSalaryOverflowsOnlyTheCents) {
  const TaxBreakdown t = ComputeTax(kMax, 0);
  EXPECT_TRUE(std::isfinite(t.monthlyTax));
  EXPECT_SAME_DOUBLE(t.annualTax, kInf);  // the tax times 100 is beyond the double range
}

struct SplitCase {
  const char* name;
  double annual, monthly, bonus;
};

TEST(ExtremeInputs, PlanBestSplitOutsideItsRange) {
  const SplitCase cases[] = {
      {"NaNFallsToTheUnboundedRow", kNaN, kNaN, 720000},
      {"Infinity", kInf, kInf, 720000},
      {"MinusInfinityIsRow1", -kInf, -kInf, 0},
      {"NegativeIsRow1", -1200, -100, 0},
      {"Zero", 0, 0, 0},
      {"NegativeZeroKeepsItsSign", -0.0, -0.0, 0},
      {"Largest", kMax, (kMax - 720000) * kOneTwelfth, 720000},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SplitPlan plan = PlanBestSplit(c.annual);
    EXPECT_SAME_DOUBLE(plan.monthly, c.monthly);
    EXPECT_SAME_DOUBLE(plan.bonus, c.bonus);
  }
}

TEST(ExtremeInputs, AnnualTaxableIncomeOverflowsToInfinityOrNaN) {
  PayItems items{};
  items.wages = kMax;
  EXPECT_SAME_DOUBLE(AnnualTaxableIncome(items), kInf);
  items.housingFund = kMax;  // inf - inf
  EXPECT_TRUE(std::isnan(AnnualTaxableIncome(items)));
  items = PayItems{};
  items.subsidyPerMonth = kInf;  // inf * 0 months
  EXPECT_TRUE(std::isnan(AnnualTaxableIncome(items)));
}

TEST(ExtremeInputs, AnnualTaxableIncomeOfEveryItemExtreme) {
  for (double v : kExtremes) {
    const PayItems items{v, v, v, v, v, v, v, v, v, v, v};
    const double annual = AnnualTaxableIncome(items);
    // The planner and the engine must take whatever comes out.
    const SplitPlan plan = PlanBestSplit(annual);
    const TaxBreakdown t = ComputeTax(plan.monthly, plan.bonus);
    EXPECT_FALSE(std::isnan(t.annualTax)) << DoubleText(v);
  }
}

// Every combination of the extremes, against four memories: refused exactly when
// twelve salaries or the bonus exceed the income (a NaN refuses nothing); otherwise
// the typed pair, or one typed part kept with the other following from the income;
// a tax without NaN; and the memory holding the result once recorded.
TEST(ExtremeInputs, ReconcileCustomPlanTakesAnyDoubles) {
  const auto same = [](double a, double b) {
    return DoubleBits(a) == DoubleBits(b) || (std::isnan(a) && std::isnan(b));
  };
  const CustomPlanMemory memories[] = {{0, 0}, {kNaN, kNaN}, {kInf, -kInf}, {4000, 12000}};
  int calls = 0, wrong = 0;
  for (const CustomPlanMemory& memory : memories) {
    for (double annual : kExtremes) {
      for (double monthly : kExtremes) {
        for (double bonus : kExtremes) {
          ++calls;
          const std::optional<SplitPlan> plan = ReconcileCustomPlan(annual, monthly, bonus, memory);
          const bool refused = monthly * 12 > annual || bonus > annual;
          bool right = plan.has_value() != refused;
          if (plan && right) {
            const bool typed = same(plan->monthly, monthly) && same(plan->bonus, bonus);
            const bool bonusFollows = same(plan->monthly, monthly) && same(plan->bonus, annual - monthly * 12);
            const bool salaryFollows = same(plan->bonus, bonus) && same(plan->monthly, (annual - bonus) * kOneTwelfth);
            right = (typed && monthly * 12 + bonus == annual) || bonusFollows || salaryFollows;
            right = right && !std::isnan(ComputeTax(plan->monthly, plan->bonus).annualTax);
            CustomPlanMemory recorded = memory;
            RecordCustomPlan(recorded, *plan);
            right = right && same(recorded.monthly, plan->monthly) && same(recorded.bonus, plan->bonus);
          }
          if (!right && ++wrong <= 5) {
            ADD_FAILURE() << "annual " << DoubleText(annual) << " monthly " << DoubleText(monthly) << " bonus "
                          << DoubleText(bonus) << " memory (" << DoubleText(memory.monthly) << ", "
                          << DoubleText(memory.bonus) << ")";
          }
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << calls;
}

TEST(ExtremeInputs, ReconcileCustomPlanWithNaNOrInfinity) {
  // A NaN income rejects nothing (every comparison is false) and spreads.
  std::optional<SplitPlan> plan = ReconcileCustomPlan(kNaN, 1000, 0, CustomPlanMemory{});
  ASSERT_TRUE(plan.has_value());
  EXPECT_SAME_DOUBLE(plan->monthly, 1000.0);
  EXPECT_TRUE(std::isnan(plan->bonus));
  // A NaN salary never equals the memory, so it counts as changed.
  plan = ReconcileCustomPlan(60000, kNaN, 0, CustomPlanMemory{kNaN, 0});
  ASSERT_TRUE(plan.has_value());
  EXPECT_TRUE(std::isnan(plan->bonus));
  plan = ReconcileCustomPlan(kInf, 1000, 0, CustomPlanMemory{});
  ASSERT_TRUE(plan.has_value());
  EXPECT_SAME_DOUBLE(plan->bonus, kInf);
  EXPECT_FALSE(ReconcileCustomPlan(-kInf, 0, 0, CustomPlanMemory{}).has_value());
}

}  // namespace
