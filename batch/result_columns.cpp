#include "batch/result_columns.h"

namespace {

using K = FigureKind;

// Chinese names: the group box, the row label and the column heading of the
// field that shows the figure in the window; the extra tax is the label
// beside its field.
constexpr ResultColumn kColumns[] = {
    {"annual_income", "生成最佳分配方案 年薪 税前收入", K::Amount, false, false, true,
     [](const RowPlan& r) { return r.annualIncome; }},
    {"best_monthly", "生成最佳分配方案 月薪 税前收入", K::Amount, false, false, true,
     [](const RowPlan& r) { return r.best.monthly; }},
    {"best_bonus", "生成最佳分配方案 年终奖 税前收入", K::Amount, false, false, true,
     [](const RowPlan& r) { return r.best.bonus; }},
    {"best_monthly_tax", "生成最佳分配方案 月薪 扣税金额", K::Amount, false, false, true,
     [](const RowPlan& r) { return r.bestTax.monthlyTax; }},
    {"best_bonus_tax", "生成最佳分配方案 年终奖 扣税金额", K::Amount, false, false, true,
     [](const RowPlan& r) { return r.bestTax.bonusTax; }},
    {"best_annual_tax", "生成最佳分配方案 年薪 扣税金额", K::Amount, false, true, true,
     [](const RowPlan& r) { return r.bestTax.annualTax; }},
    {"best_monthly_rate", "生成最佳分配方案 月薪 税率", K::Percent, false, false, false,
     [](const RowPlan& r) { return r.bestTax.monthlyRate * 100; }},
    {"best_monthly_deduction", "生成最佳分配方案 月薪 抵扣数", K::Amount, false, false, false,
     [](const RowPlan& r) { return r.bestTax.monthlyQuickDeduction; }},
    {"best_bonus_rate", "生成最佳分配方案 年终奖 税率", K::Percent, false, false, false,
     [](const RowPlan& r) { return r.bestTax.bonusRate * 100; }},
    {"best_bonus_deduction", "生成最佳分配方案 年终奖 抵扣数", K::Amount, false, false, false,
     [](const RowPlan& r) { return r.bestTax.bonusQuickDeduction; }},
    {"plan_monthly", "自定义分配方案 月薪 税前收入", K::Amount, true, false, true,
     [](const RowPlan& r) { return r.plan.monthly; }},
    {"plan_bonus", "自定义分配方案 年终奖 税前收入", K::Amount, true, false, true,
     [](const RowPlan& r) { return r.plan.bonus; }},
    {"plan_monthly_tax", "自定义分配方案 月薪 扣税金额", K::Amount, true, false, true,
     [](const RowPlan& r) { return r.planTax.monthlyTax; }},
    {"plan_bonus_tax", "自定义分配方案 年终奖 扣税金额", K::Amount, true, false, true,
     [](const RowPlan& r) { return r.planTax.bonusTax; }},
    {"plan_annual_tax", "自定义分配方案 年薪 扣税金额", K::Amount, true, true, true,
     [](const RowPlan& r) { return r.planTax.annualTax; }},
    {"plan_monthly_rate", "自定义分配方案 月薪 税率", K::Percent, true, false, false,
     [](const RowPlan& r) { return r.planTax.monthlyRate * 100; }},
    {"plan_monthly_deduction", "自定义分配方案 月薪 抵扣数", K::Amount, true, false, false,
     [](const RowPlan& r) { return r.planTax.monthlyQuickDeduction; }},
    {"plan_bonus_rate", "自定义分配方案 年终奖 税率", K::Percent, true, false, false,
     [](const RowPlan& r) { return r.planTax.bonusRate * 100; }},
    {"plan_bonus_deduction", "自定义分配方案 年终奖 抵扣数", K::Amount, true, false, false,
     [](const RowPlan& r) { return r.planTax.bonusQuickDeduction; }},
    {"extra_tax", "此方案扣税比最佳方案多", K::Amount, true, false, true,
     [](const RowPlan& r) { return r.extraTax; }},
};

}  // namespace

std::span<const ResultColumn> ResultColumns() { return kColumns; }
