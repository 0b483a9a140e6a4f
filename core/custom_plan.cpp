#include "core/custom_plan.h"

#include "core/tax_schedule.h"

SplitPlan SplitForBonus(double annual, double bonus) { return {(annual - bonus) * kOneTwelfth, bonus}; }

std::optional<SplitPlan> ReconcileCustomPlan(double annual, double monthly, double bonus,
                                             const CustomPlanMemory& memory) {
  // The checks use the typed figures and are not repeated on the result.
  if (monthly * 12 > annual) return std::nullopt;
  if (bonus > annual) return std::nullopt;

  // Exact comparison of the computed sum: a typed split that is off by one
  // unit in the last place is recomputed below.
  if (monthly * 12 + bonus == annual) return SplitPlan{monthly, bonus};

  // The part that differs from the last accepted pair is the one the user
  // edited; it stays as typed and the other part follows.
  const SplitPlan bonusFollows{monthly, annual - monthly * 12};
  const SplitPlan salaryFollows = SplitForBonus(annual, bonus);
  if (monthly != memory.monthly) return bonusFollows;
  if (bonus != memory.bonus) return salaryFollows;
  // Neither changed (a new annual income): a zero salary is filled in from
  // the rest, otherwise the salary is kept and the bonus takes the rest.
  if (monthly == 0) return salaryFollows;
  return bonusFollows;
}

void RecordCustomPlan(CustomPlanMemory& memory, const SplitPlan& accepted) {
  memory.monthly = accepted.monthly;
  memory.bonus = accepted.bonus;
}
