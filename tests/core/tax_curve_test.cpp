// The year's tax against the bonus, checked against brute force: the custom
// plan's split and the tax engine at thousands of bonuses per income, every
// cent near each bonus where a level of the schedule is crossed included, for
// named incomes and a seeded random set. Then a worked income by hand.

#include "core/tax_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "core/best_split.h"
#include "core/custom_plan.h"
#include "core/tax_schedule.h"
#include "tests/core/case_name.h"
#include "tests/core/exact_double.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The lower bounds of the schedule's levels, the first one's (0) included.
constexpr double kLevelFloors[] = {0, 500, 2000, 5000, 20000, 40000, 60000, 80000, 100000};
constexpr int kCentsAroundEachLevelChange = 300;
constexpr int kGridBonuses = 4000;
constexpr int kRandomBonuses = 500;
// Each tax rounded up to a cent: under 12 cents for the salary, 1 for the bonus.
constexpr double kCentRounding = 0.13;

double Above(double x) { return std::nextafter(x, kInf); }
double Below(double x) { return std::nextafter(x, -kInf); }

// The split and taxes a user gets from the custom plan by typing `income`
// and `bonus` and leaving the salary empty, at the start of a run.
TaxBreakdown CustomPlanTaxes(double income, double bonus) {
  const std::optional<SplitPlan> split = ReconcileCustomPlan(income, 0, bonus, CustomPlanMemory{});
  EXPECT_TRUE(split.has_value()) << DoubleText(income) << " " << DoubleText(bonus);
  return split ? ComputeTax(split->monthly, split->bonus) : TaxBreakdown{};
}

// Double noise in taxes of this income: far below a cent, far above what
// the arithmetic's last bits make of it.
double Noise(double income) { return 1e-12 * std::fmax(income, 1); }

// The bonuses where, by the schedule on paper, a level changes: the bonus's
// twelfth on a level's floor, or the salary less the exemption on one.
std::vector<double> LevelChangesOnPaper(double income) {
  std::vector<double> changes;
  for (double floor : kLevelFloors) {
    changes.push_back(12 * floor);
    changes.push_back(income - 12 * (MONTHLY_EXEMPTION + floor));
  }
  std::erase_if(changes, [&](double b) { return !(b >= 0 && b <= income); });
  return changes;
}

std::vector<double> BonusesToTry(double income, const TaxCurve& curve, std::mt19937_64& random) {
  std::vector<double> bonuses{0, income};
  // Every cent around each level change on paper, as a user would type it.
  for (double change : LevelChangesOnPaper(income)) {
    const double cents = std::round(change * 100);
    for (int k = -kCentsAroundEachLevelChange; k <= kCentsAroundEachLevelChange; ++k) {
      bonuses.push_back((cents + k) / 100);
    }
  }
  // The curve's own boundaries and their neighbouring doubles, so that the
  // least tax passed so far is known exactly where it is taken.
  for (const TaxCurvePiece& piece : curve.pieces) {
    for (double b : {piece.bonusFrom, piece.bonusTo}) {
      bonuses.insert(bonuses.end(), {Below(b), b, Above(b)});
    }
  }
  for (const DeadZone& zone : curve.deadZones) bonuses.insert(bonuses.end(), {zone.from, zone.to});
  for (int step = 0; step <= kGridBonuses; ++step) bonuses.push_back(income * step / kGridBonuses);
  for (int i = 0; i < kRandomBonuses; ++i) {
    bonuses.push_back(income * (static_cast<double>(random() >> 11) * 0x1p-53));
  }
  std::erase_if(bonuses, [&](double b) { return !(b >= 0 && b <= income); });
  std::sort(bonuses.begin(), bonuses.end());
  bonuses.erase(std::unique(bonuses.begin(), bonuses.end()), bonuses.end());
  return bonuses;
}

const TaxCurvePiece& PieceHolding(const TaxCurve& curve, double bonus) {
  auto after = std::upper_bound(curve.pieces.begin(), curve.pieces.end(), bonus,
                                [](double b, const TaxCurvePiece& piece) { return b < piece.bonusFrom; });
  return *(after - 1);
}

double OnPiece(const TaxCurvePiece& piece, double bonus) {
  if (piece.bonusTo == piece.bonusFrom) return piece.taxFrom;
  return piece.taxFrom +
         (bonus - piece.bonusFrom) * ((piece.taxTo - piece.taxFrom) / (piece.bonusTo - piece.bonusFrom));
}

// Whether `bonus` is so near an end of a dead zone that its tax and the
// least tax before it cannot be told apart: the noise's worth of bonus on
// the least steep slope (rates differ by multiples of 5 %).
bool NearZoneEnd(const TaxCurve& curve, double bonus) {
  const double reach = 2 * Noise(curve.income) / 0.05;
  for (const DeadZone& zone : curve.deadZones) {
    if (std::fabs(bonus - zone.from) <= reach || std::fabs(bonus - zone.to) <= reach) return true;
  }
  return false;
}

bool InDeadZone(const TaxCurve& curve, double bonus) {
  for (const DeadZone& zone : curve.deadZones) {
    if (bonus > zone.from && (bonus < zone.to || (bonus == zone.to && zone.to == curve.income))) return true;
  }
  return false;
}

// The pieces cover 0 to the income in order, with no gap, each boundary a
// level change on paper, and each piece's rise is its rates' difference.
void ExpectPiecesCoverTheIncome(const TaxCurve& curve) {
  const double income = curve.income;
  ASSERT_FALSE(curve.pieces.empty());
  EXPECT_SAME_DOUBLE(curve.pieces.front().bonusFrom, 0.0);
  EXPECT_SAME_DOUBLE(curve.pieces.back().bonusTo, income);
  const std::vector<double> onPaper = LevelChangesOnPaper(income);
  for (std::size_t k = 0; k < curve.pieces.size(); ++k) {
    const TaxCurvePiece& piece = curve.pieces[k];
    EXPECT_LE(piece.bonusFrom, piece.bonusTo) << "piece " << k;
    const double rise = (piece.bonusRate - piece.monthlyRate) * (piece.bonusTo - piece.bonusFrom);
    EXPECT_NEAR(piece.taxTo - piece.taxFrom, rise, 4 * Noise(income)) << "piece " << k;
    if (k == 0) continue;
    EXPECT_SAME_DOUBLE(piece.bonusFrom, Above(curve.pieces[k - 1].bonusTo));
    const bool nearPaper = std::any_of(onPaper.begin(), onPaper.end(),
                                       [&](double b) { return std::fabs(b - piece.bonusFrom) <= 0.01; });
    EXPECT_TRUE(nearPaper) << "piece " << k << " starts at " << DoubleText(piece.bonusFrom);
  }
}

// At each bonus tried: the engine's levels are its piece's, its unrounded
// tax lies on the piece, its shown tax at most the cents' rounding above;
// the bonus is in a dead zone exactly when its tax is above the least of all
// smaller bonuses; and no bonus costs less than the lowest tax, which the
// best plan's split reaches.
void ExpectCurveMatchesBruteForce(double income, std::mt19937_64& random) {
  const TaxCurve curve = ComputeTaxCurve(income);
  SCOPED_TRACE("income " + DoubleText(income));
  EXPECT_SAME_DOUBLE(curve.income, income);
  ExpectPiecesCoverTheIncome(curve);
  if (::testing::Test::HasFailure()) return;

  const double noise = Noise(income);
  double leastBefore = kInf;
  int failures = 0;
  auto fail = [&](double bonus) {
    ++failures;
    return "bonus " + DoubleText(bonus) + ": ";
  };
  for (double bonus : BonusesToTry(income, curve, random)) {
    if (failures >= 10) break;
    const TaxBreakdown t = CustomPlanTaxes(income, bonus);
    const TaxCurvePiece& piece = PieceHolding(curve, bonus);
    const bool bonusHasLevel = bonus * kOneTwelfth > 0;
    if (t.monthlyRate != piece.monthlyRate || t.bonusRate != (bonusHasLevel ? piece.bonusRate : 0)) {
      ADD_FAILURE() << fail(bonus) << "engine's rates " << t.monthlyRate << ", " << t.bonusRate << "; piece's "
                    << piece.monthlyRate << ", " << piece.bonusRate;
    }
    const double tax = UnroundedAnnualTax(t);
    const double line = OnPiece(piece, bonus);
    if (!(std::fabs(tax - line) <= noise)) {
      ADD_FAILURE() << fail(bonus) << "unrounded tax " << DoubleText(tax) << ", on the piece " << DoubleText(line);
    }
    if (!(t.annualTax >= line - noise && t.annualTax < line + kCentRounding + noise)) {
      ADD_FAILURE() << fail(bonus) << "shown tax " << DoubleText(t.annualTax) << ", on the piece "
                    << DoubleText(line);
    }
    if (tax < curve.lowestTax - noise) {
      ADD_FAILURE() << fail(bonus) << "tax " << DoubleText(tax) << " below the lowest "
                    << DoubleText(curve.lowestTax);
    }
    // Above the least tax by far more than the noise: in a zone; by no more
    // than the noise: not, unless so near a zone's end that the two taxes
    // cannot be told apart.
    const double aboveLeast = tax - leastBefore;
    if (aboveLeast > 100 * noise && !InDeadZone(curve, bonus)) {
      ADD_FAILURE() << fail(bonus) << "tax " << DoubleText(tax) << " above the least before it "
                    << DoubleText(leastBefore) << ", yet in no dead zone";
    }
    if (!(aboveLeast > 0.1 * noise) && InDeadZone(curve, bonus) && !NearZoneEnd(curve, bonus)) {
      ADD_FAILURE() << fail(bonus) << "tax " << DoubleText(tax) << ", the least before it "
                    << DoubleText(leastBefore) << ", yet in a dead zone";
    }
    if ((DeadZoneHolding(curve, bonus) != nullptr) != InDeadZone(curve, bonus)) {
      ADD_FAILURE() << fail(bonus) << "DeadZoneHolding disagrees with the zones' ends";
    }
    leastBefore = std::fmin(leastBefore, tax);
  }
  EXPECT_NEAR(leastBefore, curve.lowestTax, noise);

  const SplitPlan best = PlanBestSplit(income);
  EXPECT_NEAR(UnroundedAnnualTax(ComputeTax(best.monthly, best.bonus)), curve.lowestTax, noise)
      << "best bonus " << DoubleText(best.bonus);
  EXPECT_FALSE(InDeadZone(curve, best.bonus)) << "best bonus " << DoubleText(best.bonus);
}

struct IncomeCase {
  const char* name;
  double income;
  friend void PrintTo(const IncomeCase& c, std::ostream* os) { *os << c.name << " " << DoubleText(c.income); }
};

const IncomeCase kIncomeCases[] = {
    {"OneCent", 0.01},
    {"SalaryNeverAboveTheExemption", 20000},
    {"ExemptionTimesTwelve", 24000},
    {"SplitTableFirstBound", 30000},
    {"JustAboveTheFirstBound", 30000.01},
    // Bonus 6000 puts both at a level's top at once: a piece of one bonus.
    {"BothLevelsChangeAtOneBonus", 36000},
    // Two bonuses tie for the least tax: 6000 and everything from 11500 to 24000.
    {"TwoSplitsTie", 59500},
    {"WagesOf5000", 60000},
    {"HundredThousand", 100000},
    {"CentsThatMissAnEdge", 81360.96},
    {"ThirdOfACent", 100000.0 / 3},
    {"SplitTableRow5Top", 130000},
    {"SplitTableRow7Top", 379000},
    {"SplitTableRow8Top", 504000},
    {"SplitTableRow9Top", 964000},
    {"SplitTableRow10Top", 984000},
    {"SplitTableRow11Top", 1664000},
    {"JustAboveRow11", 1664000.01},
    // Both the salary and the bonus reach level 9 somewhere.
    {"ThreeMillion", 3e6},
    {"HundredMillion", 1e8},
};

class TaxCurveBruteForceTest : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(TaxCurveBruteForceTest, MatchesTheEngineAtEveryBonusTried) {
  std::mt19937_64 random(20261222);
  ExpectCurveMatchesBruteForce(GetParam().income, random);
}

INSTANTIATE_TEST_SUITE_P(NamedIncomes, TaxCurveBruteForceTest, ::testing::ValuesIn(kIncomeCases), CaseName());

TEST(TaxCurveBruteForce, RandomIncomesMatchTheEngine) {
  // Whole cents, as typed, and arbitrary doubles, as summed from the entry form.
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 60; ++i) {
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
    const double income = i % 2 == 0 ? std::round(unit * 3e8) / 100 + 0.01 : 0.01 + unit * 3e6;
    ExpectCurveMatchesBruteForce(income, random);
    if (HasFailure()) break;
  }
}

// An income worked out by hand: 100000 a year. The salary is at level 4
// (20 %) up to a bonus of 16000, level 3 to 52000, level 2 to 70000, level 1
// to 76000 and below the exemption after; the bonus steps up at 6000, 24000
// and 60000.
TEST(TaxCurve, HundredThousandByHand) {
  const TaxCurve curve = ComputeTaxCurve(100000);
  struct Expected {
    double bonusFrom, monthlyRate, bonusRate;
  };
  const Expected expected[] = {
      {0, 0.20, 0.05},     {6000, 0.20, 0.10},  {16000, 0.15, 0.10}, {24000, 0.15, 0.15},
      {52000, 0.10, 0.15}, {60000, 0.10, 0.20}, {70000, 0.05, 0.20}, {76000, 0, 0.20},
  };
  ASSERT_EQ(curve.pieces.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    // Within a few units in the last place: the engine's roundings put the
    // level changes a few doubles off the paper's bonuses (16000 is already
    // level 3's, 60000.000000000007 still level 4's).
    EXPECT_NEAR(curve.pieces[k].bonusFrom, expected[k].bonusFrom, 1e-10) << "piece " << k;
    EXPECT_SAME_DOUBLE(curve.pieces[k].monthlyRate, expected[k].monthlyRate) << "piece " << k;
    EXPECT_SAME_DOUBLE(curve.pieces[k].bonusRate, expected[k].bonusRate) << "piece " << k;
  }
  // No bonus: 12 * (6333.33 * 20 % - 375) = 10700. At 6000: 9800, and 275
  // more just above it, which the 10 % falls at 10 % of the bonus win back
  // by 8750. The least tax, 8675, at 24000; every bonus above costs more.
  EXPECT_NEAR(curve.pieces[0].taxFrom, 10700, 1e-6);
  EXPECT_NEAR(curve.pieces[0].taxTo, 9800, 1e-6);
  EXPECT_NEAR(curve.pieces[1].taxFrom, 10075, 1e-6);
  EXPECT_NEAR(curve.lowestTax, 8675, 1e-6);
  ASSERT_EQ(curve.deadZones.size(), 2u);
  EXPECT_SAME_DOUBLE(curve.deadZones[0].from, 6000.0);
  EXPECT_NEAR(curve.deadZones[0].to, 8750, 1e-6);
  EXPECT_SAME_DOUBLE(curve.deadZones[1].from, 24000.0);
  EXPECT_SAME_DOUBLE(curve.deadZones[1].to, 100000.0);
}

struct EmptyCase {
  const char* name;
  double income;
};

const EmptyCase kEmptyCases[] = {
    {"Zero", 0}, {"NegativeZero", -0.0}, {"Negative", -100}, {"NaN", kNaN}, {"Infinity", kInf},
};

class TaxCurveEmptyTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(TaxCurveEmptyTest, HasNoPiecesAndNoZones) {
  const TaxCurve curve = ComputeTaxCurve(GetParam().income);
  EXPECT_TRUE(curve.pieces.empty());
  EXPECT_TRUE(curve.deadZones.empty());
  EXPECT_SAME_DOUBLE(curve.lowestTax, 0.0);
}

INSTANTIATE_TEST_SUITE_P(NotAnIncome, TaxCurveEmptyTest, ::testing::ValuesIn(kEmptyCases), CaseName());

}  // namespace
