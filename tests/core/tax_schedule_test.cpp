// The schedule's levels and the tax engine, case by case. Expected values were
// worked out independently with exact IEEE double arithmetic (one rounding per
// operation, no fused multiply-add); hex floats where the last bit matters.

#include "core/tax_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "tests/core/case_name.h"
#include "tests/core/exact_double.h"

namespace {

// Serves both as an input and as the upper bound of the last level: an infinite amount still
// satisfies an inclusive comparison with an infinite bound, so level 9 needs no special case.
constexpr double kInf = std::numeric_limits<double>::infinity();
// An input that belongs to no level. The lookup cases try it with both signs, because the sign bit
// of a NaN must not change the answer.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The very next double, not a cent more. Near 500 the step is about 5.7e-14, so a lookup with any
// tolerance around its bounds, or one that compares with the wrong strictness, lands on the wrong
// level.
double Above(double x) { return std::nextafter(x, kInf); }

// The published schedule, level 1 first.
const TaxBracket kLevels[] = {
    {500, 0.05, 0},        {2000, 0.10, 25},       {5000, 0.15, 125},
    {20000, 0.20, 375},    {40000, 0.25, 1375},    {60000, 0.30, 3375},
    {80000, 0.35, 6375},   {100000, 0.40, 10375},  {kInf, 0.45, 15375},
};

// One amount and the level it must find. The amount is what the schedule is applied to, so a
// salary would already have the exemption taken off and a bonus would already be a twelfth.
struct LookupCase {
  const char* name;
  double amount;
  int level;  // 1 to 9, or 0 for no level
  // gtest finds this by argument-dependent lookup when it describes a parameter. Without it the
  // struct would be dumped as raw bytes, pointer included, which says nothing about the amount.
  friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name << " " << DoubleText(c.amount); }
};

// Each bounded level is pinned from both sides: its top must stay in it and the next double must
// move up, as with 2000 at level 2 and Above(2000) at level 3. Zero and everything below have no
// level, while the smallest positive double is already at level 1.
const LookupCase kLookupCases[] = {
    {"NaN", kNaN, 0},
    {"NegativeNaN", -kNaN, 0},
    {"MinusInfinity", -kInf, 0},
    {"Negative", -1, 0},
    {"NegativeZero", -0.0, 0},
    {"Zero", 0, 0},
    {"SmallestSubnormal", 0x1p-1074, 1},
    {"Level1Top", 500, 1},
    {"Level2Bottom", Above(500), 2},
    {"Level2Top", 2000, 2},
    {"Level3Bottom", Above(2000), 3},
    {"Level3Top", 5000, 3},
    {"Level4Bottom", Above(5000), 4},
    {"Level4Top", 20000, 4},
    {"Level5Bottom", Above(20000), 5},
    {"Level5Top", 40000, 5},
    {"Level6Bottom", Above(40000), 6},
    {"Level6Top", 60000, 6},
    {"Level7Bottom", Above(60000), 7},
    {"Level7Top", 80000, 7},
    {"Level8Bottom", Above(80000), 8},
    {"Level8Top", 100000, 8},
    {"Level9Bottom", Above(100000), 9},
    {"LargestDouble", std::numeric_limits<double>::max(), 9},
    {"Infinity", kInf, 9},
};

// Carries no state of its own; it only gives each row of the case table a separate test, so one
// wrong bound does not hide the others.
class LookupBracketTest : public ::testing::TestWithParam<LookupCase> {};

// Compares the fields of the row found with this file's own copy of the schedule, so a mistyped
// figure in the engine's table shows up as well as a wrong choice of row.
TEST_P(LookupBracketTest, FindsTheLevelWithInclusiveUpperBound) {
  const LookupCase& c = GetParam();
  const TaxBracket* row = LookupBracket(c.amount);
  // Level 0 has to be settled first, since kLevels[c.level - 1] would otherwise read before the
  // start of the array.
  if (c.level == 0) {
    EXPECT_EQ(row, nullptr);
    return;
  }
  // ASSERT rather than EXPECT: a null row must end the test here, before the lines below
  // dereference it.
  ASSERT_NE(row, nullptr);
  const TaxBracket& expected = kLevels[c.level - 1];
  EXPECT_SAME_DOUBLE(row->upper, expected.upper);
  EXPECT_SAME_DOUBLE(row->rate, expected.rate);
  EXPECT_SAME_DOUBLE(row->quickDeduction, expected.quickDeduction);
}

// CaseName() supplies the last part of each test's name. gtest needs those parts to be unique
// within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LookupBracketTest, ::testing::ValuesIn(kLookupCases), CaseName());

// A salary for one month, before the exemption, and a bonus for the whole year. For 4000 and
// 12000: 2000 is taxed at 10 % less 25, giving 175; a twelfth of the bonus is 1000, also level 2,
// so the whole bonus pays 12000 * 10 % - 25 = 1175; the year is 12 * 175 + 1175 = 3275.
struct TaxCase {
  const char* name;
  double monthly;
  double bonus;
  // Filled by position from a braced list, so the order of the members in TaxBreakdown matters:
  // swapping two of them would still compile and would quietly change what every row expects.
  TaxBreakdown expected;
  friend void PrintTo(const TaxCase& c, std::ostream* os) {
    *os << c.name << " monthly " << DoubleText(c.monthly) << " bonus " << DoubleText(c.bonus);
  }
};

// {monthlyTax, bonusTax, annualTax, monthlyRate, monthlyQuickDeduction, bonusRate, bonusQuickDeduction}
const TaxCase kTaxCases[] = {
    {"NothingAtTheExemption", 2000, 0, {0, 0, 0, 0, 0, 0, 0}},
    {"SalaryBelowTheExemption", 1500, 0, {0, 0, 0, 0, 0, 0, 0}},
    {"NegativeSalaryAndBonus", -5000, -100, {0, 0, 0, 0, 0, 0, 0}},
    // x = 500 is still level 1, where nothing is deducted.
    {"SalaryOnTopEdgeOfLevel1", 2500, 0, {25, 0, 300, 0.05, 0, 0, 0}},
    // 25.001000000000026 and 2501 cents * 0.12 = 300.12
    {"SalaryJustAboveLevel1", 2500.01, 0, {0x1.9004189374bcep+4, 0, 0x1.2c1eb851eb852p+8, 0.10, 25, 0, 0}},
    // 3 * 0.05 = 0.15000000000000002 -> 16 cents a month -> 1.92, not 1.80
    {"Salary2003GainsACentOfNoise", 2003, 0, {0x1.3333333333334p-3, 0, 0x1.eb851eb851eb8p+0, 0.05, 0, 0, 0}},
    // 75.10000000000001 -> 7511 cents * 0.12 = 901.3199999999999 (the window shows 901.32)
    {"Salary3001GainsACentOfNoise", 3001, 0, {0x1.2c66666666667p+6, 0, 0x1.c2a8f5c28f5c2p+9, 0.10, 25, 0, 0}},
    // 325.0015 -> 32501 cents a month -> 3900.12, not twelve times 325.00
    {"Salary5000_01RoundsUpEachMonth", 5000.01, 0, {0x1.4500624dd2f1bp+8, 0, 0x1.e783d70a3d70ap+11, 0.15, 125, 0, 0}},
    {"SalaryOnTopEdgeOfLevel2", 4000, 0, {175, 0, 2100, 0.10, 25, 0, 0}},
    // 175.00150000000002, 2100.12
    {"SalaryJustAboveLevel2", 4000.01, 0, {0x1.5e00c49ba5e36p+7, 0, 0x1.0683d70a3d70ap+11, 0.15, 125, 0, 0}},
    {"SalaryOnTopEdgeOfLevel3", 7000, 0, {625, 0, 7500, 0.15, 125, 0, 0}},
    // 625.0020000000001, 7500.12
    {"SalaryJustAboveLevel3", 7000.01, 0, {0x1.38804189374bdp+9, 0, 0x1.d4c1eb851eb85p+12, 0.20, 375, 0, 0}},
    {"SalaryOnTopEdgeOfLevel4", 22000, 0, {3625, 0, 43500, 0.20, 375, 0, 0}},
    // 3625.0024999999996, 43500.119999999995
    {"SalaryJustAboveLevel4", 22000.01, 0, {0x1.c520147ae147ap+11, 0, 0x1.53d83d70a3d70p+15, 0.25, 1375, 0, 0}},
    {"SalaryOnTopEdgeOfLevel5", 42000, 0, {8625, 0, 103500, 0.25, 1375, 0, 0}},
    // 8625.003, 103500.12
    {"SalaryJustAboveLevel5", 42000.01, 0, {0x1.0d880624dd2f2p+13, 0, 0x1.944c1eb851eb8p+16, 0.30, 3375, 0, 0}},
    {"SalaryOnTopEdgeOfLevel6", 62000, 0, {14625, 0, 175500, 0.30, 3375, 0, 0}},
    // 14625.003499999999, 175500.12
    {"SalaryJustAboveLevel6", 62000.01, 0, {0x1.c908072b020c4p+13, 0, 0x1.56c60f5c28f5cp+17, 0.35, 6375, 0, 0}},
    {"SalaryOnTopEdgeOfLevel7", 82000, 0, {21625, 0, 259500, 0.35, 6375, 0, 0}},
    // 21625.004, 259500.12
    {"SalaryJustAboveLevel7", 82000.01, 0, {0x1.51e404189374cp+14, 0, 0x1.fad60f5c28f5cp+17, 0.40, 10375, 0, 0}},
    {"SalaryOnTopEdgeOfLevel8", 102000, 0, {29625, 0, 355500, 0.40, 10375, 0, 0}},
    // 29625.004499999995, 355500.12
    {"SalaryJustAboveLevel8", 102000.01, 0, {0x1.cee4049ba5e34p+14, 0, 0x1.5b2b07ae147aep+18, 0.45, 15375, 0, 0}},
    // 0.0005 rounds up to a whole cent.
    {"TinyBonusPaysOneCent", 2000, 0.01, {0, 0x1.0624dd2f1a9fcp-11, 0x1.47ae147ae147bp-7, 0, 0, 0.05, 0}},
    {"BonusOnTopEdgeOfLevel1", 0, 6000, {0, 300, 300, 0, 0, 0.05, 0}},
    // 575.0120000000001, 575.02: just above an edge the whole bonus pays the higher rate.
    {"BonusJustAboveLevel1", 0, 6000.12, {0, 0x1.1f8189374bc6bp+9, 0x1.1f828f5c28f5cp+9, 0, 0, 0.10, 25}},
    {"BonusOnTopEdgeOfLevel2", 0, 24000, {0, 2375, 2375, 0, 0, 0.10, 25}},
    // 3475.0179999999996, 3475.02
    {"BonusJustAboveLevel2", 0, 24000.12, {0, 0x1.b2609374bc6a7p+11, 0x1.b260a3d70a3d7p+11, 0, 0, 0.15, 125}},
    {"BonusOnTopEdgeOfLevel3", 0, 60000, {0, 8875, 8875, 0, 0, 0.15, 125}},
    // One unit in the last place above 60000: divided by 12 it would lie above
    // 5000, but times kOneTwelfth it rounds to 5000, so it stays at level 3.
    {"BonusOneUlpAbove60000StaysInLevel3", 0, 0x1.d4c0000000001p+15, {0, 8875, 8875, 0, 0, 0.15, 125}},
    // 11625.024000000001, 11625.03
    {"BonusJustAboveLevel3", 0, 60000.12, {0, 0x1.6b483126e978ep+13, 0x1.6b483d70a3d71p+13, 0, 0, 0.20, 375}},
    {"BonusOnTopEdgeOfLevel4", 0, 240000, {0, 47625, 47625, 0, 0, 0.20, 375}},
    // 58625.03, 58625.03
    {"BonusJustAboveLevel4", 0, 240000.12, {0, 0x1.ca020f5c28f5cp+15, 0x1.ca020f5c28f5cp+15, 0, 0, 0.25, 1375}},
    {"BonusOnTopEdgeOfLevel5", 0, 480000, {0, 118625, 118625, 0, 0, 0.25, 1375}},
    // 140625.036, 140625.04
    {"BonusJustAboveLevel5", 0, 480000.12, {0, 0x1.12a8849ba5e35p+17, 0x1.12a8851eb851fp+17, 0, 0, 0.30, 3375}},
    {"BonusOnTopEdgeOfLevel6", 0, 720000, {0, 212625, 212625, 0, 0, 0.30, 3375}},
    // 245625.042, 245625.05000000002
    {"BonusJustAboveLevel6", 0, 720000.12, {0, 0x1.dfbc856041893p+17, 0x1.dfbc866666667p+17, 0, 0, 0.35, 6375}},
    {"BonusOnTopEdgeOfLevel7", 0, 960000, {0, 329625, 329625, 0, 0, 0.35, 6375}},
    // 373625.048, 373625.05
    {"BonusJustAboveLevel7", 0, 960000.12, {0, 0x1.6cde43126e979p+18, 0x1.6cde433333333p+18, 0, 0, 0.40, 10375}},
    // The twelfth is exactly 100000, the top of level 8, not level 9.
    {"BonusOnTopEdgeOfLevel8", 0, 1200000, {0, 469625, 469625, 0, 0, 0.40, 10375}},
    // 524625.0540000001, 524625.06
    {"BonusJustAboveLevel8", 0, 1200000.12, {0, 0x1.002a21ba5e355p+19, 0x1.002a21eb851ecp+19, 0, 0, 0.45, 15375}},
    // 1975.3000000000002 -> 197531 cents -> 1975.31
    {"Bonus20003GainsACentOfNoise", 0, 20003, {0, 0x1.edd3333333334p+10, 0x1.edd3d70a3d70ap+10, 0, 0, 0.10, 25}},
    // The unused part of the exemption does not lower the bonus.
    {"BonusRowIgnoresASalaryBelowTheExemption", 1000, 12000, {0, 1175, 1175, 0, 0, 0.10, 25}},
    {"BestPlanForWages5000", 4000, 12000, {175, 1175, 3275, 0.10, 25, 0.10, 25}},
    {"SalaryAndBonusBothInLevel9", 150000, 2000000, {51225, 884625, 1499325, 0.45, 15375, 0.45, 15375}},
};

// As stateless as the lookup fixture. ComputeTax gets everything through its two arguments, so the
// cases can run in any order.
class ComputeTaxTest : public ::testing::TestWithParam<TaxCase> {};

// All checks are EXPECT, so a failing case reports each result that is off. That helps to tell a
// wrong level, which shifts rate and deduction too, from a rounding change, which touches the
// taxes alone.
TEST_P(ComputeTaxTest, GivesAllSevenResults) {
  const TaxCase& c = GetParam();
  const TaxBreakdown t = ComputeTax(c.monthly, c.bonus);
  // The two part taxes are expected before rounding to cents: a salary of 5000.01 gives 325.0015
  // here, not 325.01.
  EXPECT_SAME_DOUBLE(t.monthlyTax, c.expected.monthlyTax);
  EXPECT_SAME_DOUBLE(t.bonusTax, c.expected.bonusTax);
  // Only this result is in rounded cents, with the month rounded up before it is multiplied by 12.
  // Multiplying first would give 3900.02 for 5000.01 instead of 3900.12.
  EXPECT_SAME_DOUBLE(t.annualTax, c.expected.annualTax);
  // The taxes alone cannot show which row a salary on an edge used: for 4000, 2000 * 10 % - 25 and
  // 2000 * 15 % - 125 are both 175. The rate and the deduction settle it. Both are 0 when no level
  // applies, whereas level 1 has a deduction of 0 but a rate of 0.05.
  EXPECT_SAME_DOUBLE(t.monthlyRate, c.expected.monthlyRate);
  EXPECT_SAME_DOUBLE(t.monthlyQuickDeduction, c.expected.monthlyQuickDeduction);
  EXPECT_SAME_DOUBLE(t.bonusRate, c.expected.bonusRate);
  EXPECT_SAME_DOUBLE(t.bonusQuickDeduction, c.expected.bonusQuickDeduction);
}

// The prefix Cases can be used again because gtest joins it with the fixture's name, which differs
// from the lookup suite's.
INSTANTIATE_TEST_SUITE_P(Cases, ComputeTaxTest, ::testing::ValuesIn(kTaxCases), CaseName());

}  // namespace
