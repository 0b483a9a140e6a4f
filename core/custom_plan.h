#pragma once
// Reconciliation of a split that the user types (annual income Y, monthly
// salary M, bonus B) with the last accepted one, so that the part the user
// changed stays as typed and the other one follows. Pure functions over
// doubles; the memory is the caller's (the application object keeps the one
// of the run). No allocation, no exceptions; any double is accepted.

#include <optional>

#include "core/best_split.h"

// The monthly salary and bonus of the last accepted custom calculation, the
// reconciled values, not the typed ones; (0, 0) before the first one. One
// memory lasts a whole run of the program.
struct CustomPlanMemory {
  double monthly = 0;
  double bonus = 0;
};

// The split of `annual` that keeps `bonus` and gives the rest to the
// salary: monthly = (annual - bonus) * kOneTwelfth, the bonus subtracted
// first. The custom plan's split when its bonus was the part changed.
SplitPlan SplitForBonus(double annual, double bonus);

// Checks and reconciles the typed figures against `memory` (read only):
//  1. rejected (std::nullopt) if M * 12 > Y;
//  2. rejected if B > Y;
//     both checks use the typed values, and negative figures are not refused;
//  3. if M * 12 + B == Y exactly, (M, B) as typed;
//  4. otherwise, comparing with the memory by exact double equality:
//     M != memory.monthly          -> B = Y - M * 12        (the salary changed)
//     else B != memory.bonus       -> M = (Y - B) * kOneTwelfth (the bonus changed)
//     else M == 0                  -> M = (Y - B) * kOneTwelfth
//     else                         -> B = Y - M * 12.
// On rejection the caller changes nothing. A NaN is never equal to anything,
// so it counts as changed and spreads into the recomputed part.
std::optional<SplitPlan> ReconcileCustomPlan(double annual, double monthly, double bonus,
                                             const CustomPlanMemory& memory);

// Makes `accepted` the memory. The command calls it only after the taxes of
// the accepted pair are computed, and never after a rejection.
void RecordCustomPlan(CustomPlanMemory& memory, const SplitPlan& accepted);
