#include "core/tax_curve.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/custom_plan.h"

namespace {

// The two levels a split falls into, known by their rates (every level has a
// rate of its own, and no level has the rate 0).
struct Levels {
  double monthlyRate;
  double bonusRate;
  bool operator==(const Levels&) const = default;
};

Levels LevelsOf(const TaxBreakdown& t) { return {t.monthlyRate, t.bonusRate}; }

Levels LevelsAt(double income, double bonus) { return LevelsOf(TaxForBonus(income, bonus)); }

// Non-negative doubles are ordered as their bit patterns are, so halving the
// gap between two patterns bisects the doubles between them, down to two
// neighbours in at most 64 steps. (memcpy: no std::bit_cast in every
// standard library the core is built with.)
std::uint64_t BitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double DoubleOf(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// The first bonus above `from`, at most `to`, whose levels are not `levels`,
// given that those of `from` are and those of `to` are not. As the bonus
// grows the salary's level can only fall and the bonus's only rise (each
// rounding step is monotonic), so the bonuses with `from`'s levels are one
// run starting at `from`, and bisection finds its end exactly.
double NextLevelChange(double income, double from, double to, const Levels& levels) {
  std::uint64_t same = BitsOf(from);
  std::uint64_t other = BitsOf(to);
  while (other - same > 1) {
    const std::uint64_t middle = same + (other - same) / 2;
    if (LevelsAt(income, DoubleOf(middle)) == levels) {
      same = middle;
    } else {
      other = middle;
    }
  }
  return DoubleOf(other);
}

TaxCurvePiece PieceBetween(double income, double from, double to) {
  const TaxBreakdown first = TaxForBonus(income, from);
  const Levels levels = LevelsOf(first);
  return {from, to, UnroundedAnnualTax(first), UnroundedAnnualTax(TaxForBonus(income, to)), levels.monthlyRate,
          levels.bonusRate};
}

std::vector<TaxCurvePiece> PiecesOf(double income) {
  std::vector<TaxCurvePiece> pieces;
  double from = 0;
  for (;;) {
    const Levels levels = LevelsAt(income, from);
    if (LevelsAt(income, income) == levels) {
      pieces.push_back(PieceBetween(income, from, income));
      break;
    }
    const double next = NextLevelChange(income, from, income, levels);
    pieces.push_back(PieceBetween(income, from, std::nextafter(next, 0.0)));
    from = next;
  }
  // The bonuses from 0 up to the first whose twelfth is above 0 have no bonus
  // level; their taxes are the salary's, and level 1's line continues them
  // without a step, so they open the first piece instead of making one of
  // their own. (With an income so small that no bonus reaches level 1, they
  // are the whole curve.)
  if (pieces.size() > 1 && pieces[0].bonusRate == 0 && pieces[1].taxFrom == pieces[0].taxTo) {
    pieces[1].bonusFrom = 0;
    pieces[1].taxFrom = pieces[0].taxFrom;
    pieces.erase(pieces.begin());
  }
  return pieces;
}

// One walk along the pieces, keeping the least tax of the bonuses passed so
// far. The curve is straight between piece ends, so that least tax is always
// one of the ends, and a bonus lies in a dead zone exactly when its tax is
// above it. A zone opens at a jump between pieces (from the last bonus
// below it) or where a piece rises from the least tax (from its first
// bonus), and closes where a falling piece comes back down to the least tax.
std::vector<DeadZone> DeadZonesOf(const std::vector<TaxCurvePiece>& pieces, double income) {
  const double noise = 1e-12 * income;
  std::vector<DeadZone> zones;
  double least = pieces.front().taxFrom;
  bool open = false;
  double previousEnd = 0;
  for (const TaxCurvePiece& piece : pieces) {
    if (!open && piece.taxFrom > least + noise) {
      zones.push_back({previousEnd, income});
      open = true;
    }
    if (open && piece.taxFrom <= least + noise) {  // a step down (the schedule's steps all go up)
      zones.back().to = piece.bonusFrom;
      open = false;
    }
    if (!open) {
      least = std::fmin(least, piece.taxFrom);
      if (piece.taxTo > least + noise) {
        zones.push_back({piece.bonusFrom, income});
        open = true;
      } else if (piece.taxTo < least) {
        least = piece.taxTo;
      }
    } else if (piece.taxTo <= least + noise) {
      // Where the line crosses the least tax; the piece falls there, since
      // it started above the least tax and ends at or below it.
      const double fall = piece.taxFrom - piece.taxTo;
      const double crossing =
          piece.bonusFrom + (piece.bonusTo - piece.bonusFrom) * ((piece.taxFrom - least) / fall);
      zones.back().to = std::fmin(crossing, piece.bonusTo);
      open = false;
      if (piece.taxTo < least) least = piece.taxTo;
    }
    previousEnd = piece.bonusTo;
  }
  return zones;
}

double LowestTaxOf(const std::vector<TaxCurvePiece>& pieces) {
  double lowest = pieces.front().taxFrom;
  for (const TaxCurvePiece& piece : pieces) lowest = std::fmin(lowest, std::fmin(piece.taxFrom, piece.taxTo));
  return lowest;
}

}  // namespace

double UnroundedAnnualTax(const TaxBreakdown& t) { return 12 * t.monthlyTax + t.bonusTax; }

TaxBreakdown TaxForBonus(double income, double bonus) {
  const SplitPlan split = SplitForBonus(income, bonus);
  return ComputeTax(split.monthly, split.bonus);
}

const DeadZone* DeadZoneHolding(const TaxCurve& curve, double bonus) {
  for (const DeadZone& zone : curve.deadZones) {
    if (bonus > zone.from && (bonus < zone.to || (bonus == zone.to && zone.to == curve.income))) return &zone;
  }
  return nullptr;
}

TaxCurve ComputeTaxCurve(double income) {
  TaxCurve curve{income, {}, {}, 0};
  if (!(income > 0) || !std::isfinite(income)) return curve;
  curve.pieces = PiecesOf(income);
  curve.deadZones = DeadZonesOf(curve.pieces, income);
  curve.lowestTax = LowestTaxOf(curve.pieces);
  return curve;
}
