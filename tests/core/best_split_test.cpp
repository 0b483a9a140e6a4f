// The annual taxable income and the recommended split, case by case. Expected
// values were worked out independently with exact IEEE double arithmetic.

#include "core/best_split.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>

#include "tests/core/case_name.h"
#include "tests/core/exact_double.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double Above(double x) { return std::nextafter(x, kInf); }

struct IncomeCase {
  const char* name;
  PayItems items;
  double annual;
  friend void PrintTo(const IncomeCase& c, std::ostream* os) { *os << c.name; }
};

// Pay items chosen so that the sum's order shows in the last bit.
constexpr PayItems kOrderSensitive{19219.73, 3333.61, 1750.33, 5653.31, 2378.44, 4459.64,
                                   3150.32,  6110.42, 3508.71, 1200.57, 5};

// Items in struct order: wages, Corvish allowance, office remuneration,
// government allowance, housing fund, social security, insurance,
// communication subsidy, department remuneration, subsidy per month, months.
const IncomeCase kIncomeCases[] = {
    {"AllEmpty", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {"WagesOnly", {5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 60000},
    // 6780.08 * 12 is 81360.95999999999, not the double nearest 81360.96.
    {"WagesTimesTwelveRounds", {6780.08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x1.3dd0f5c28f5c2p+16},
    {"EveryItemWithItsSign", {10000, 1000, 500, 300, 800, 700, 100, 50, 2000, 0, 0}, 138600},
    {"DeductionsAboveIncomeGoNegative", {1000, 0, 0, 0, 2000, 0, 0, 0, 0, 0, 0}, -12000},
    {"SubsidyOf500ForEightMonthsAdds4000", {5000, 0, 0, 0, 0, 0, 0, 0, 0, 500, 8}, 64000},
    {"SubsidyForEightAndAHalfMonthsAdds4250", {5000, 0, 0, 0, 0, 0, 0, 0, 0, 500, 8.5}, 64250},
    {"SubsidyWithoutMonthsAddsNothing", {5000, 0, 0, 0, 0, 0, 0, 0, 0, 500, 0}, 60000},
    // 4466.400000000145. Other ways of summing give another last bit:
    // summing the months first and multiplying once, adding the positive
    // products first, reversing, adding the subsidy first, or grouping any
    // two neighbouring items before multiplying by 12.
    {"RunningSumInItemOrder",
     {30541.42, 18582.23, 13423.59, 17832.0, 17148.63, 8856.72, 16761.77, 4857.56, 2964.41, 1268.92, 3},
     0x1.1726666666706p+12},
    // 78725.85000000005. Exchanging any two neighbouring terms of the sum gives
    // another last bit (see AnnualTaxableIncomeOrder below).
    {"EveryNeighbourSwapChangesTheLastBit", kOrderSensitive, 0x1.3385d9999999dp+16},
};

class AnnualTaxableIncomeTest : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(AnnualTaxableIncomeTest, SumsTwelveMonthsOfEachItemInOrder) {
  const IncomeCase& c = GetParam();
  EXPECT_SAME_DOUBLE(AnnualTaxableIncome(c.items), c.annual);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnualTaxableIncomeTest, ::testing::ValuesIn(kIncomeCases), CaseName());

// The ten terms of the annual income in the order they join the sum: the nine
// monthly items times 12 with their signs, then the subsidy's amount times its
// months. `order` lists the terms' positions in the order they are to be taken.
double SumOfTermsInOrder(const PayItems& p, const std::array<int, 10>& order) {
  const double terms[] = {p.wages * 12,
                          p.corvishAllowance * 12,
                          p.officeRemuneration * 12,
                          p.governmentAllowance * 12,
                          p.housingFund * 12,
                          p.socialSecurity * 12,
                          p.insurance * 12,
                          p.communicationSubsidy * 12,
                          p.departmentRemuneration * 12,
                          p.subsidyMonths * p.subsidyPerMonth};
  const bool added[] = {true, true, true, false, false, false, false, false, true, true};
  double sum = added[order[0]] ? terms[order[0]] : -terms[order[0]];
  for (std::size_t i = 1; i < order.size(); ++i) {
    const int k = order[i];
    sum = added[k] ? terms[k] + sum : sum - terms[k];
  }
  return sum;
}

// The pay items of EveryNeighbourSwapChangesTheLastBit do what its name says, so
// that exchanging two neighbouring rows of the sum cannot pass that case. The
// first two terms are the exception no items can avoid: both are added to nothing
// but each other, and w + c is c + w.
TEST(AnnualTaxableIncomeOrder, EveryNeighbourSwapOfTheChosenItemsChangesTheLastBit) {
  const std::array<int, 10> inOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const double expected = SumOfTermsInOrder(kOrderSensitive, inOrder);
  EXPECT_SAME_DOUBLE(expected, 0x1.3385d9999999dp+16);
  for (std::size_t i = 0; i + 1 < inOrder.size(); ++i) {
    std::array<int, 10> swapped = inOrder;
    std::swap(swapped[i], swapped[i + 1]);
    const double sum = SumOfTermsInOrder(kOrderSensitive, swapped);
    if (i == 0)
      EXPECT_SAME_DOUBLE(sum, expected);
    else
      EXPECT_NE(DoubleBits(sum), DoubleBits(expected))
          << "terms " << i << " and " << i + 1 << " exchanged give the same " << DoubleText(sum);
  }
}

struct SplitCase {
  const char* name;
  double annual;
  double monthly;
  double bonus;
  friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name << " " << DoubleText(c.annual); }
};

// Every bound of the table (inclusive), one cent above it and one unit in the
// last place above it.
const SplitCase kSplitCases[] = {
    {"TinyIncomeIsAllSalary", 0.01, 0x1.b4e81b4e81b4ep-11, 0},
    {"Row1Inside", 12000, 1000, 0},
    {"Row1Bound", 30000, 2500, 0},
    {"Row2CentAbove", 30000.01, 2500, 0x1.47ae147a00000p-7},
    {"Row2UlpAbove", Above(30000), 2500, 0x1p-38},
    {"Row2Bound", 36000, 2500, 6000},
    {"Row3CentAbove", 36000.01, 0x1.388006d3a06d4p+11, 6000},
    {"Row3UlpAbove", Above(36000), 0x1.3880000000001p+11, 6000},
    {"Row3Bound", 59500, 0x1.16a5555555555p+12, 6000},
    {"Row4CentAbove", 59500.01, 4000, 0x1.6760147ae147cp+13},
    {"Row4UlpAbove", Above(59500), 4000, 0x1.6760000000004p+13},
    {"Row4Inside", 60000, 4000, 12000},
    {"Row4Bound", 72000, 4000, 24000},
    {"Row5CentAbove", 72000.01, 0x1.f40006d3a06d2p+11, 24000},
    {"Row5UlpAbove", Above(72000), 0x1.f400000000002p+11, 24000},
    {"Row5FromWages6780_08", 0x1.3dd0f5c28f5c2p+16, 0x1.2ac147ae147adp+12, 24000},
    {"Row5Bound", 130000, 0x1.140aaaaaaaaaap+13, 24000},
    {"Row6CentAbove", 130000.01, 7000, 0x1.6760051eb851ep+15},
    {"Row6UlpAbove", Above(130000), 7000, 0x1.6760000000002p+15},
    {"Row6Bound", 144000, 7000, 60000},
    {"Row7CentAbove", 144000.01, 0x1.b5800369d036ap+12, 60000},
    {"Row7UlpAbove", Above(144000), 0x1.b580000000002p+12, 60000},
    {"Row7Bound", 379000, 0x1.9f5d555555555p+14, 60000},
    {"Row8CentAbove", 379000.01, 22000, 0x1.c138028f5c290p+16},
    {"Row8UlpAbove", Above(379000), 22000, 0x1.c138000000004p+16},
    {"Row8Bound", 504000, 22000, 240000},
    {"Row9CentAbove", 504000.01, 0x1.57c000da740dap+14, 240000},
    {"Row9UlpAbove", Above(504000), 0x1.57c0000000001p+14, 240000},
    {"Row9Bound", 964000, 0x1.d75aaaaaaaaaap+15, 240000},
    {"Row10CentAbove", 964000.01, 42000, 0x1.c13800a3d70a4p+18},
    {"Row10UlpAbove", Above(964000), 42000, 0x1.c138000000002p+18},
    {"Row10Bound", 984000, 42000, 480000},
    {"Row11CentAbove", 984000.01, 0x1.4820006d3a06dp+15, 480000},
    {"Row11UlpAbove", Above(984000), 0x1.4820000000001p+15, 480000},
    {"Row11Bound", 1664000, 0x1.816aaaaaaaaaap+16, 480000},
    {"Row12CentAbove", 1664000.01, 0x1.334aaae147ae1p+16, 720000},
    {"Row12UlpAbove", Above(1664000), 0x1.334aaaaaaaaacp+16, 720000},
    {"Row12BonusStaysAt720000", 1e7, 0x1.799aaaaaaaaaap+19, 720000},
};

class PlanBestSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PlanBestSplitTest, TakesTheFirstRowWhoseBoundIsNotExceeded) {
  const SplitCase& c = GetParam();
  const SplitPlan plan = PlanBestSplit(c.annual);
  EXPECT_SAME_DOUBLE(plan.monthly, c.monthly);
  EXPECT_SAME_DOUBLE(plan.bonus, c.bonus);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanBestSplitTest, ::testing::ValuesIn(kSplitCases), CaseName());

}  // namespace
