#include "batch/result_columns.h"

#include <cstddef>

namespace {

using K = FigureKind;

// Chinese names: the group box, the row label and the column heading of the
// field that shows the figure in the window; the extra tax is the label
// beside its field.
constexpr ResultColumn kColumns[] = {
    {"annual_income", "生成最佳分配方案 年薪 税前收入", K::Amount, false, false, true, offsetof(RowPlan, annualIncome)},
    {"best_monthly", "生成最佳分配方案 月薪 税前收入", K::Amount, false, false, true, offsetof(RowPlan, best.monthly)},
    {"best_bonus", "生成最佳分配方案 年终奖 税前收入", K::Amount, false, false, true, offsetof(RowPlan, best.bonus)},
    {"best_monthly_tax", "生成最佳分配方案 月薪 扣税金额", K::Amount, false, false, true, offsetof(RowPlan, bestTax.monthlyTax)},
    {"best_bonus_tax", "生成最佳分配方案 年终奖 扣税金额", K::Amount, false, false, true, offsetof(RowPlan, bestTax.bonusTax)},
    {"best_annual_tax", "生成最佳分配方案 年薪 扣税金额", K::Amount, false, true, true, offsetof(RowPlan, bestTax.annualTax)},
    {"best_monthly_rate", "生成最佳分配方案 月薪 税率", K::Percent, false, false, false, offsetof(RowPlan, bestTax.monthlyRate)},
    {"best_monthly_deduction", "生成最佳分配方案 月薪 抵扣数", K::Amount, false, false, false, offsetof(RowPlan, bestTax.monthlyQuickDeduction)},
    {"best_bonus_rate", "生成最佳分配方案 年终奖 税率", K::Percent, false, false, false, offsetof(RowPlan, bestTax.bonusRate)},
    {"best_bonus_deduction", "生成最佳分配方案 年终奖 抵扣数", K::Amount, false, false, false, offsetof(RowPlan, bestTax.bonusQuickDeduction)},
    {"plan_monthly", "自定义分配方案 月薪 税前收入", K::Amount, true, false, true, offsetof(RowPlan, plan.monthly)},
    {"plan_bonus", "自定义分配方案 年终奖 税前收入", K::Amount, true, false, true, offsetof(RowPlan, plan.bonus)},
    {"plan_monthly_tax", "自定义分配方案 月薪 扣税金额", K::Amount, true, false, true, offsetof(RowPlan, planTax.monthlyTax)},
    {"plan_bonus_tax", "自定义分配方案 年终奖 扣税金额", K::Amount, true, false, true, offsetof(RowPlan, planTax.bonusTax)},
    {"plan_annual_tax", "自定义分配方案 年薪 扣税金额", K::Amount, true, true, true, offsetof(RowPlan, planTax.annualTax)},
    {"plan_monthly_rate", "自定义分配方案 月薪 税率", K::Percent, true, false, false, offsetof(RowPlan, planTax.monthlyRate)},
    {"plan_monthly_deduction", "自定义分配方案 月薪 抵扣数", K::Amount, true, false, false, offsetof(RowPlan, planTax.monthlyQuickDeduction)},
    {"plan_bonus_rate", "自定义分配方案 年终奖 税率", K::Percent, true, false, false, offsetof(RowPlan, planTax.bonusRate)},
    {"plan_bonus_deduction", "自定义分配方案 年终奖 抵扣数", K::Amount, true, false, false, offsetof(RowPlan, planTax.bonusQuickDeduction)},
    {"extra_tax", "此方案扣税比最佳方案多", K::Amount, true, false, true, offsetof(RowPlan, extraTax)},
};

}  // namespace

std::span<const ResultColumn> ResultColumns() { return kColumns; }
