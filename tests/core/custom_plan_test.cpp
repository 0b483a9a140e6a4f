// The custom plan's checks and its memory rules: single calls from a given
// memory, then whole runs of the command (reconcile, tax, record) in order.
// Expected values were worked out independently with exact IEEE doubles.

#include "core/custom_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "core/tax_schedule.h"
#include "tests/core/case_name.h"
#include "tests/core/exact_double.h"

namespace {

// (60000 - 10000) * kOneTwelfth = 4166.666666666666, what the memory keeps
// while the field shows 4166.67.
constexpr double kFiftyThousandTwelfths = 0x1.046aaaaaaaaaap+12;

struct ReconcileCase {
  const char* name;
  CustomPlanMemory memory;
  double annual, monthly, bonus;
  std::optional<SplitPlan> expected;  // nullopt: rejected
  friend void PrintTo(const ReconcileCase& c, std::ostream* os) {
    *os << c.name << " Y " << DoubleText(c.annual) << " M " << DoubleText(c.monthly) << " B "
        << DoubleText(c.bonus) << " memory (" << DoubleText(c.memory.monthly) << ", "
        << DoubleText(c.memory.bonus) << ")";
  }
};

constexpr std::nullopt_t kRejected = std::nullopt;

const ReconcileCase kReconcileCases[] = {
    // Memory (0, 0) at the first calculation: a typed salary counts as changed.
    {"FirstRunTypedSalaryMakesBonusFollow", {0, 0}, 60000, 4000, 0, SplitPlan{4000, 12000}},
    {"FirstRunEmptySplitFillsInTheSalary", {0, 0}, 60000, 0, 0, SplitPlan{5000, 0}},
    {"ChangedSalaryMakesBonusFollow", {4000, 12000}, 60000, 4500, 12000, SplitPlan{4500, 6000}},
    {"ChangedBonusMakesSalaryFollow", {4000, 12000}, 60000, 4000, 10000, SplitPlan{kFiftyThousandTwelfths, 10000}},
    {"BothChangedTheSalaryWins", {0, 0}, 60000, 4000, 10000, SplitPlan{4000, 12000}},
    // Neither part changed, only the annual income.
    {"NothingChangedZeroSalaryIsFilledIn", {0, 0}, 30000, 0, 0, SplitPlan{2500, 0}},
    {"NothingChangedZeroSalaryWithBonusIsFilledIn", {0, 5000}, 30000, 0, 5000, SplitPlan{0x1.046aaaaaaaaaap+11, 5000}},
    {"NothingChangedSalaryStaysBonusFollows", {2500, 0}, 36000, 2500, 0, SplitPlan{2500, 6000}},
    {"NegativeZeroSalaryEqualsZeroMemory", {0, 0}, 30000, -0.0, 0, SplitPlan{2500, 0}},
    // A sum that matches exactly is kept, whatever the memory says.
    {"ExactSumKeptWhateverTheMemory", {123, 456}, 60000, 4000, 12000, SplitPlan{4000, 12000}},
    // Recomputing here would give (102611.78 - 27211.46) / 12 = 6283.360000000001.
    {"ExactSumKeptWhereTheSalaryWouldFollow", {6283.36, 0}, 102611.78, 6283.36, 27211.46, SplitPlan{6283.36, 27211.46}},
    {"TwelveSalariesEqualToIncomeAreAccepted", {0, 0}, 60000, 5000, 0, SplitPlan{5000, 0}},
    {"BonusEqualToIncomeIsAccepted", {0, 0}, 60000, 0, 60000, SplitPlan{0, 60000}},
    // The memory holds the full double; the field shows 4166.67, which differs.
    {"ShownTwoDecimalsDifferFromMemory", {kFiftyThousandTwelfths, 10000}, 60000, 4166.67, 10000,
     SplitPlan{4166.67, 0x1.387fae147ae14p+13}},  // 9999.96
    // 12 * 4780.08 + 24000 is 81360.95999999999: not equal, so the bonus is
    // recomputed as 24000.000000000007.
    {"TypedCopyOfBestPlanMissesByOneUlp", {0, 0}, 81360.96, 4780.08, 24000, SplitPlan{4780.08, 0x1.7700000000002p+14}},
    // The checks look at the typed figures only; the recomputed bonus is 0.
    {"ChecksUseTypedFiguresBeforeRecomputing", {0, 0}, 60000, 5000, 60000, SplitPlan{5000, 0}},
    // Negative figures are used as typed; the result can exceed Y.
    {"NegativeFiguresAreUsedAsTyped", {0, 0}, -100, -10, -200, SplitPlan{-10, 20}},
    {"TwelveSalariesAboveIncomeRejected", {0, 0}, 60000, 6000, 0, kRejected},
    {"Salary5001Rejected", {0, 0}, 60000, 5001, 0, kRejected},
    {"SalaryOneCentTooHighRejected", {0, 0}, 60000, 5000.01, 0, kRejected},
    {"BonusAboveIncomeRejected", {0, 0}, 60000, 0, 70000, kRejected},
    {"NegativeIncomeWithEmptySplitRejected", {0, 0}, -100, 0, 0, kRejected},
};

class ReconcileCustomPlanTest : public ::testing::TestWithParam<ReconcileCase> {};

TEST_P(ReconcileCustomPlanTest, KeepsTheChangedPartAndRecomputesTheOther) {
  const ReconcileCase& c = GetParam();
  const std::optional<SplitPlan> result = ReconcileCustomPlan(c.annual, c.monthly, c.bonus, c.memory);
  ASSERT_EQ(result.has_value(), c.expected.has_value());
  if (!result) return;
  EXPECT_SAME_DOUBLE(result->monthly, c.expected->monthly);
  EXPECT_SAME_DOUBLE(result->bonus, c.expected->bonus);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReconcileCustomPlanTest, ::testing::ValuesIn(kReconcileCases), CaseName());

// One press of the custom plan's button, as the command does it.
struct Press {
  double annual, monthly, bonus;
  std::optional<SplitPlan> expected;
};

struct RunCase {
  const char* name;
  std::vector<Press> presses;
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

const RunCase kRunCases[] = {
    {"SalaryThenBonusEdited",
     {{60000, 4000, 0, SplitPlan{4000, 12000}},
      {60000, 4000, 10000, SplitPlan{kFiftyThousandTwelfths, 10000}}}},
    // The shown 4166.67 is read back and differs from the remembered
    // 4166.666..., so on the second press the bonus follows.
    {"PressingAgainReadsTheShownSalary",
     {{60000, 0, 0, SplitPlan{5000, 0}},
      {60000, 5000, 10000, SplitPlan{kFiftyThousandTwelfths, 10000}},
      {60000, 4166.67, 10000, SplitPlan{4166.67, 0x1.387fae147ae14p+13}}}},
    // A rejected press must not be remembered: had (5001, 12000) been
    // recorded, the next salary 4000 would count as changed.
    {"RejectedSalaryIsNotRemembered",
     {{60000, 4000, 0, SplitPlan{4000, 12000}},
      {60000, 5001, 12000, kRejected},
      {60000, 4000, 10000, SplitPlan{kFiftyThousandTwelfths, 10000}}}},
    {"RejectedBonusIsNotRemembered",
     {{60000, 4000, 0, SplitPlan{4000, 12000}},
      {60000, 4000, 70000, kRejected},
      {72000, 4000, 12000, SplitPlan{4000, 24000}}}},
    // The reconciled pair is remembered, not the typed one: the recomputed
    // bonus 6000 is what the next press compares with (had the typed 0 been
    // kept, the salary would follow instead).
    {"NewIncomeWithUnchangedSplit",
     {{30000, 0, 0, SplitPlan{2500, 0}},
      {36000, 2500, 0, SplitPlan{2500, 6000}},
      {40000, 2500, 6000, SplitPlan{2500, 10000}}}},
};

class CustomPlanRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(CustomPlanRunTest, RemembersOnlyAcceptedReconciledPairs) {
  CustomPlanMemory memory;  // as at the start of a run
  int pressNumber = 0;
  for (const Press& press : GetParam().presses) {
    SCOPED_TRACE(::testing::Message() << "press " << ++pressNumber);
    const CustomPlanMemory before = memory;
    const std::optional<SplitPlan> result = ReconcileCustomPlan(press.annual, press.monthly, press.bonus, memory);
    ASSERT_EQ(result.has_value(), press.expected.has_value());
    if (!result) {
      EXPECT_SAME_DOUBLE(memory.monthly, before.monthly);
      EXPECT_SAME_DOUBLE(memory.bonus, before.bonus);
      continue;
    }
    EXPECT_SAME_DOUBLE(result->monthly, press.expected->monthly);
    EXPECT_SAME_DOUBLE(result->bonus, press.expected->bonus);
    RecordCustomPlan(memory, *result);
    EXPECT_SAME_DOUBLE(memory.monthly, result->monthly);
    EXPECT_SAME_DOUBLE(memory.bonus, result->bonus);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, CustomPlanRunTest, ::testing::ValuesIn(kRunCases), CaseName());

// The recomputed bonus 24000.000000000007 has a twelfth just above 2000, so
// the whole bonus is taxed at level 3: 3475.00 instead of 2375.
TEST(CustomPlanTax, TypedCopyOfBestPlanIsTaxedAtTheNextLevel) {
  const std::optional<SplitPlan> plan = ReconcileCustomPlan(81360.96, 4780.08, 24000, CustomPlanMemory{});
  ASSERT_TRUE(plan.has_value());
  const TaxBreakdown t = ComputeTax(plan->monthly, plan->bonus);
  EXPECT_SAME_DOUBLE(t.monthlyTax, 0x1.2403126e978d5p+8);  // 292.012
  EXPECT_SAME_DOUBLE(t.bonusTax, 0x1.b260000000002p+11);   // 3475.000000000001
  EXPECT_SAME_DOUBLE(t.annualTax, 6979.25);
  EXPECT_SAME_DOUBLE(t.bonusRate, 0.15);
  EXPECT_SAME_DOUBLE(t.bonusQuickDeduction, 125.0);
}

}  // namespace
