#include "core/best_split.h"

#include <cstddef>
#include <iterator>
#include <limits>

#include "core/tax_schedule.h"

namespace {

// One range of the split table: which part is held, and at what.
struct SplitRow {
  enum class Held { Bonus, Salary };
  double upper;  // inclusive; the last row has none (+infinity)
  Held held;
  double amount;         // the held bonus, or the held monthly salary
  double twelveSalaries;  // 12 * amount for a held salary, subtracted as one constant
};

constexpr SplitRow HoldBonus(double upper, double bonus) { return {upper, SplitRow::Held::Bonus, bonus, 0}; }
constexpr SplitRow HoldSalary(double upper, double salary) {
  return {upper, SplitRow::Held::Salary, salary, 12 * salary};  // exact for these whole numbers
}

// Held bonuses are twelve times a schedule edge (their twelfth is 500, 2000,
// 5000, 20000, 40000, 60000); held salaries are the exemption plus an edge
// (500, 2000, 5000, 20000, 40000). Each range ends where the next choice
// starts to cost less tax. Row 1 holds a bonus of 0: (annual - 0) is annual
// itself for every double, so its salary is annual * kOneTwelfth.
constexpr SplitRow kSplitTable[] = {
    HoldBonus(30000, 0),
    HoldSalary(36000, 2500),
    HoldBonus(59500, 6000),
    HoldSalary(72000, 4000),
    HoldBonus(130000, 24000),
    HoldSalary(144000, 7000),
    HoldBonus(379000, 60000),
    HoldSalary(504000, 22000),
    HoldBonus(964000, 240000),
    HoldSalary(984000, 42000),
    HoldBonus(1664000, 480000),
    HoldBonus(std::numeric_limits<double>::infinity(), 720000),
};
static_assert(std::size(kSplitTable) == 12);

const SplitRow& RowFor(double annual) {
  // The last row has no bound: whatever no earlier row takes (NaN included) is its.
  const std::size_t last = std::size(kSplitTable) - 1;
  for (std::size_t i = 0; i < last; ++i) {
    if (annual <= kSplitTable[i].upper) return kSplitTable[i];
  }
  return kSplitTable[last];
}

}  // namespace

double AnnualTaxableIncome(const PayItems& items) {
  // Each monthly item is multiplied by 12 on its own and then joins the running
  // sum, in the table's order: summing in another order would round at other
  // places. -0 is the start that leaves the first term exactly as it is (0 + -0
  // is +0).
  double sum = -0.0;
  // The subsidy's amount times the months it is paid, not times 12; 1 times the
  // first factor is that factor exactly, so this is the one product of the two.
  double subsidy = 1;
  // Unrolled, so that each row's sign is known where its figure is summed.
#pragma GCC unroll 11
  for (const PayItem& row : kPayItemTable) {
    const double value = items.*row.item;
    switch (row.sign) {
      case PayItemSign::Add: sum = value * 12 + sum; break;
      case PayItemSign::Subtract: sum = sum - value * 12; break;
      case PayItemSign::Factor: subsidy = subsidy * value; break;
    }
  }
  // The subsidy last.
  return subsidy + sum;
}

SplitPlan PlanBestSplit(double annual) {
  const SplitRow& row = RowFor(annual);
  if (row.held == SplitRow::Held::Bonus) {
    // Subtract the bonus first, then take the twelfth by multiplication.
    return {(annual - row.amount) * kOneTwelfth, row.amount};
  }
  return {row.amount, annual - row.twelveSalaries};
}
