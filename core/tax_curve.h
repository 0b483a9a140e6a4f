#pragma once
// The year's tax of one annual income as a function of the year-end bonus,
// for every bonus from 0 to the whole income, the salary taking the rest as
// the custom plan splits it (SplitForBonus). Exact in the engine's own
// arithmetic: the pieces, their ends and the bonuses where the levels change
// are found by asking ComputeTax, never by a second copy of the schedule.
// Pure functions over doubles; the only allocation is the result's vectors;
// no exceptions, no failure path.

#include <vector>

#include "core/tax_schedule.h"

// The year's tax before its two parts are rounded up to whole cents:
// 12 * monthlyTax + bonusTax. For every split the shown annualTax lies at or
// above it by less than 0.13 (under a cent for each of the twelve months and
// one for the bonus). Linear in the bonus while both levels stay the same,
// which is what makes the curve a handful of straight pieces.
double UnroundedAnnualTax(const TaxBreakdown& t);

// The taxes of `income` split by SplitForBonus with `bonus` as the bonus.
TaxBreakdown TaxForBonus(double income, double bonus);

// One straight piece of the curve: every bonus from bonusFrom to bonusTo
// (both included) puts the monthly salary in one level of the schedule and
// the bonus in one level, so that UnroundedAnnualTax is the straight line
// from (bonusFrom, taxFrom) to (bonusTo, taxTo), to the double arithmetic's
// noise. Its slope is bonusRate - monthlyRate: where the bonus's rate is
// above the salary's, a larger bonus costs more tax.
struct TaxCurvePiece {
  double bonusFrom;    // the piece's first bonus; 0 for the first piece
  double bonusTo;      // its last; the next piece starts at the next double up
  double taxFrom;      // UnroundedAnnualTax at bonusFrom
  double taxTo;        // UnroundedAnnualTax at bonusTo
  double monthlyRate;  // the salary's level's rate, 0 where the salary is at most the exemption
  double bonusRate;    // the bonus's level's rate
};

// Bonuses that each leave less after tax than the smaller bonus `from`:
// every bonus above `from` and below `to` costs more tax than `from` does.
// Where the tax comes back down, `to` is the bonus at which it is again as
// low as at `from` (to the double arithmetic's noise); where it never does,
// `to` is the income, and the income itself belongs to the range.
// Two kinds arise: above a bonus level's edge, where the whole bonus jumps to
// the higher rate and more bonus buys back less than the jump cost; and where
// the bonus's rate is above the salary's, so that each yuan moved from salary
// to bonus costs tax (above the last bonus with the least tax, one zone lasts
// to the income).
struct DeadZone {
  double from;
  double to;
};

// The curve of one income.
struct TaxCurve {
  double income;
  // In order of the bonus, covering 0 to the income without a gap: piece
  // k + 1 starts at the double after piece k's bonusTo, the last one ends at
  // the income. Each boundary is a bonus where a level changes: the salary's
  // (the line bends) or the bonus's (the tax jumps up by the higher rate on
  // the whole bonus). The bonus 0 has no bonus level at all (nor have the few
  // subnormal bonuses whose twelfth rounds to 0); its tax is the salary's
  // alone, where level 1's line starts, so it opens the first piece with the
  // rates of the bonuses after it.
  std::vector<TaxCurvePiece> pieces;
  // In order of the bonus, not overlapping. The taxes are compared as
  // UnroundedAnnualTax (the shown tax's cents go up and down by up to 0.13
  // on a flat piece), and two that differ by less than 1e-12 of the income
  // count as equal: on a flat piece they differ only by rounding noise.
  std::vector<DeadZone> deadZones;
  // The least UnroundedAnnualTax over all bonuses (the best plan's bonus
  // reaches it), or 0 for an empty curve.
  double lowestTax;
};

// The dead zone of `curve` that `bonus` lies in (above its `from` and below
// its `to`, or at a `to` that is the income), or nullptr.
const DeadZone* DeadZoneHolding(const TaxCurve& curve, double bonus);

// The curve of `income`. An income that is not a finite number above 0 gives
// no pieces and no dead zones. Asks ComputeTax at most 68 times per piece
// (up to 64 of them to bisect the doubles up to the next level change), and
// there are never more than twenty pieces.
TaxCurve ComputeTaxCurve(double income);
