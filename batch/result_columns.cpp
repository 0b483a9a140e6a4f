#include "batch/result_columns.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "texts/window_texts.h"

namespace {

using K = FigureKind;

// The texts `parts` joined by single blanks into one constant text.
template <const auto&... parts>
struct BlankJoined {
  // Each part's characters and one more: the blank after it, or the final zero.
  static constexpr std::size_t size = (sizeof(parts) + ...);
  static constexpr std::array<char, size> text = [] {
    std::array<char, size> joined{};
    std::size_t at = 0;
    ((std::copy_n(parts, sizeof(parts) - 1, joined.begin() + at), at += sizeof(parts), joined[at - 1] = ' '), ...);
    joined[size - 1] = '\0';
    return joined;
  }();
};

// A figure's Chinese name: the group box, the row label and the column heading
// of the field that shows it in the window.
template <const auto& group, const auto& row, const auto& column>
constexpr const char* kFieldName = BlankJoined<group, row, column>::text.data();

constexpr ResultColumn kColumns[] = {
    {"annual_income", kFieldName<kBestPlanGroup, kAnnualRow, kIncomeHeading>, K::Amount, false, false, true, offsetof(RowPlan, annualIncome)},
    {"best_monthly", kFieldName<kBestPlanGroup, kMonthlyRow, kIncomeHeading>, K::Amount, false, false, true, offsetof(RowPlan, best.monthly)},
    {"best_bonus", kFieldName<kBestPlanGroup, kBonusRow, kIncomeHeading>, K::Amount, false, false, true, offsetof(RowPlan, best.bonus)},
    {"best_monthly_tax", kFieldName<kBestPlanGroup, kMonthlyRow, kTaxHeading>, K::Amount, false, false, true, offsetof(RowPlan, bestTax.monthlyTax)},
    {"best_bonus_tax", kFieldName<kBestPlanGroup, kBonusRow, kTaxHeading>, K::Amount, false, false, true, offsetof(RowPlan, bestTax.bonusTax)},
    {"best_annual_tax", kFieldName<kBestPlanGroup, kAnnualRow, kTaxHeading>, K::Amount, false, true, true, offsetof(RowPlan, bestTax.annualTax)},
    {"best_monthly_rate", kFieldName<kBestPlanGroup, kMonthlyRow, kRateHeading>, K::Percent, false, false, false, offsetof(RowPlan, bestTax.monthlyRate)},
    {"best_monthly_deduction", kFieldName<kBestPlanGroup, kMonthlyRow, kDeductionHeading>, K::Amount, false, false, false, offsetof(RowPlan, bestTax.monthlyQuickDeduction)},
    {"best_bonus_rate", kFieldName<kBestPlanGroup, kBonusRow, kRateHeading>, K::Percent, false, false, false, offsetof(RowPlan, bestTax.bonusRate)},
    {"best_bonus_deduction", kFieldName<kBestPlanGroup, kBonusRow, kDeductionHeading>, K::Amount, false, false, false, offsetof(RowPlan, bestTax.bonusQuickDeduction)},
    {"plan_monthly", kFieldName<kCustomPlanGroup, kMonthlyRow, kIncomeHeading>, K::Amount, true, false, true, offsetof(RowPlan, plan.monthly)},
    {"plan_bonus", kFieldName<kCustomPlanGroup, kBonusRow, kIncomeHeading>, K::Amount, true, false, true, offsetof(RowPlan, plan.bonus)},
    {"plan_monthly_tax", kFieldName<kCustomPlanGroup, kMonthlyRow, kTaxHeading>, K::Amount, true, false, true, offsetof(RowPlan, planTax.monthlyTax)},
    {"plan_bonus_tax", kFieldName<kCustomPlanGroup, kBonusRow, kTaxHeading>, K::Amount, true, false, true, offsetof(RowPlan, planTax.bonusTax)},
    {"plan_annual_tax", kFieldName<kCustomPlanGroup, kAnnualRow, kTaxHeading>, K::Amount, true, true, true, offsetof(RowPlan, planTax.annualTax)},
    {"plan_monthly_rate", kFieldName<kCustomPlanGroup, kMonthlyRow, kRateHeading>, K::Percent, true, false, false, offsetof(RowPlan, planTax.monthlyRate)},
    {"plan_monthly_deduction", kFieldName<kCustomPlanGroup, kMonthlyRow, kDeductionHeading>, K::Amount, true, false, false, offsetof(RowPlan, planTax.monthlyQuickDeduction)},
    {"plan_bonus_rate", kFieldName<kCustomPlanGroup, kBonusRow, kRateHeading>, K::Percent, true, false, false, offsetof(RowPlan, planTax.bonusRate)},
    {"plan_bonus_deduction", kFieldName<kCustomPlanGroup, kBonusRow, kDeductionHeading>, K::Amount, true, false, false, offsetof(RowPlan, planTax.bonusQuickDeduction)},
    {"extra_tax", kExtraTaxLabel, K::Amount, true, false, true, offsetof(RowPlan, extraTax)},
};

}  // namespace

std::span<const ResultColumn> ResultColumns() { return kColumns; }
