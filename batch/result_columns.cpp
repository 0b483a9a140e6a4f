/*
 * Ties each result column's key, Chinese heading and flags to a function that reads its figure
 * from a RowPlan, in one constant table, and reads a plan's figures in a single pass over it. The
 * headings are joined at compile time from the window's label constants, so a changed label
 * changes its headings too. The table's order matters beyond display: a column's position is also
 * its index in ResultFigures and the number ColumnIndex returns.
 */
#include "batch/result_columns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

#include "texts/window_texts.h"

namespace {

// The figure a plan holds itself, or in one of its parts.
template <auto figure>
double Own(const RowPlan& plan) {
  // The member pointer is a template argument, so each instance is a plain function that fits
  // ResultColumn::figure, with nothing to look up at run time.
  return plan.*figure;
}
// Two steps into the plan: Part<&RowPlan::best, &SplitPlan::monthly> reads plan.best.monthly.
template <auto part, auto figure>
double Part(const RowPlan& plan) {
  return (plan.*part).*figure;
}

// The texts `parts` joined by single blanks into one constant text.
template <const auto&... parts>
struct BlankJoined {
  // Each part's characters and one more: the blank after it, or the final zero.
  static constexpr std::size_t size = (sizeof(parts) + ...);
  // The parts must be char arrays, not pointers, for sizeof to give their lengths: "AB" and "C"
  // take 3 + 2 = 5 bytes, "AB C" and its zero. Being static, the text outlives every pointer kept
  // to it.
  static constexpr std::array<char, size> text = [] {
    std::array<char, size> joined{};
    std::size_t at = 0;
    ((std::copy_n(parts, sizeof(parts) - 1, joined.begin() + at), at += sizeof(parts), joined[at - 1] = ' '), ...);
    // Every part was given a blank after it; the last one's becomes the terminator.
    joined[size - 1] = '\0';
    return joined;
  }();
};

// A figure's Chinese name: the group box, the row label and the column heading
// of the field that shows it in the window.
template <const auto& group, const auto& row, const auto& column>
constexpr const char* kFieldName = BlankJoined<group, row, column>::text.data();

// Designators must keep the member order of ResultColumn, and those left out take its defaults: an
// amount, not custom, not totalled. Rates and quick deductions stay out of the totals. A column
// put in the middle shifts the index of all after it.
constexpr ResultColumn kColumns[] = {
    {.key = "annual_income", .chinese = kFieldName<kBestPlanGroup, kAnnualRow, kIncomeHeading>,
     .figure = Own<&RowPlan::annualIncome>, .totalled = true},
    {.key = "best_monthly", .chinese = kFieldName<kBestPlanGroup, kMonthlyRow, kIncomeHeading>,
     .figure = Part<&RowPlan::best, &SplitPlan::monthly>, .totalled = true},
    {.key = "best_bonus", .chinese = kFieldName<kBestPlanGroup, kBonusRow, kIncomeHeading>,
     .figure = Part<&RowPlan::best, &SplitPlan::bonus>, .totalled = true},
    {.key = "best_monthly_tax", .chinese = kFieldName<kBestPlanGroup, kMonthlyRow, kTaxHeading>,
     .figure = Part<&RowPlan::bestTax, &TaxBreakdown::monthlyTax>, .totalled = true},
    {.key = "best_bonus_tax", .chinese = kFieldName<kBestPlanGroup, kBonusRow, kTaxHeading>,
     .figure = Part<&RowPlan::bestTax, &TaxBreakdown::bonusTax>, .totalled = true},
    {.key = "best_annual_tax", .chinese = kFieldName<kBestPlanGroup, kAnnualRow, kTaxHeading>,
     .figure = Part<&RowPlan::bestTax, &TaxBreakdown::annualTax>, .annualTax = true, .totalled = true},
    {.key = "best_monthly_rate", .chinese = kFieldName<kBestPlanGroup, kMonthlyRow, kRateHeading>,
     .figure = Part<&RowPlan::bestTax, &TaxBreakdown::monthlyRate>, .kind = FigureKind::Percent},
    {.key = "best_monthly_deduction", .chinese = kFieldName<kBestPlanGroup, kMonthlyRow, kDeductionHeading>,
     .figure = Part<&RowPlan::bestTax, &TaxBreakdown::monthlyQuickDeduction>},
    {.key = "best_bonus_rate", .chinese = kFieldName<kBestPlanGroup, kBonusRow, kRateHeading>,
     .figure = Part<&RowPlan::bestTax, &TaxBreakdown::bonusRate>, .kind = FigureKind::Percent},
    {.key = "best_bonus_deduction", .chinese = kFieldName<kBestPlanGroup, kBonusRow, kDeductionHeading>,
     .figure = Part<&RowPlan::bestTax, &TaxBreakdown::bonusQuickDeduction>},
    {.key = "plan_monthly", .chinese = kFieldName<kCustomPlanGroup, kMonthlyRow, kIncomeHeading>,
     .figure = Part<&RowPlan::plan, &SplitPlan::monthly>, .custom = true, .totalled = true},
    {.key = "plan_bonus", .chinese = kFieldName<kCustomPlanGroup, kBonusRow, kIncomeHeading>,
     .figure = Part<&RowPlan::plan, &SplitPlan::bonus>, .custom = true, .totalled = true},
    {.key = "plan_monthly_tax", .chinese = kFieldName<kCustomPlanGroup, kMonthlyRow, kTaxHeading>,
     .figure = Part<&RowPlan::planTax, &TaxBreakdown::monthlyTax>, .custom = true, .totalled = true},
    {.key = "plan_bonus_tax", .chinese = kFieldName<kCustomPlanGroup, kBonusRow, kTaxHeading>,
     .figure = Part<&RowPlan::planTax, &TaxBreakdown::bonusTax>, .custom = true, .totalled = true},
    {.key = "plan_annual_tax", .chinese = kFieldName<kCustomPlanGroup, kAnnualRow, kTaxHeading>,
     .figure = Part<&RowPlan::planTax, &TaxBreakdown::annualTax>, .custom = true, .annualTax = true, .totalled = true},
    {.key = "plan_monthly_rate", .chinese = kFieldName<kCustomPlanGroup, kMonthlyRow, kRateHeading>,
     .figure = Part<&RowPlan::planTax, &TaxBreakdown::monthlyRate>, .kind = FigureKind::Percent, .custom = true},
    {.key = "plan_monthly_deduction", .chinese = kFieldName<kCustomPlanGroup, kMonthlyRow, kDeductionHeading>,
     .figure = Part<&RowPlan::planTax, &TaxBreakdown::monthlyQuickDeduction>, .custom = true},
    {.key = "plan_bonus_rate", .chinese = kFieldName<kCustomPlanGroup, kBonusRow, kRateHeading>,
     .figure = Part<&RowPlan::planTax, &TaxBreakdown::bonusRate>, .kind = FigureKind::Percent, .custom = true},
    {.key = "plan_bonus_deduction", .chinese = kFieldName<kCustomPlanGroup, kBonusRow, kDeductionHeading>,
     .figure = Part<&RowPlan::planTax, &TaxBreakdown::bonusQuickDeduction>, .custom = true},
    {.key = "extra_tax", .chinese = kExtraTaxLabel,
     .figure = Own<&RowPlan::extraTax>, .custom = true, .totalled = true},
};

// AllFigures indexes the table by the header's count: too small a count would silently drop the
// last columns, too large a one would read past the end.
static_assert(std::size(kColumns) == kResultColumnCount);

// Each column's figure read where its accessor, a constant here, says:
// inlined, not called.
template <std::size_t... column>
void AllFigures(const RowPlan& plan, ResultFigures& figures, std::index_sequence<column...>) {
  ((figures[column] = FigureOf(kColumns[column], plan)), ...);
}

}  // namespace

std::span<const ResultColumn> ResultColumns() { return kColumns; }

// Every element is written, so `figures` need not be cleared first. The custom columns are read
// even for a plan without custom figures, so those members must be set; PlanRow zeroes them in
// that case.
void FiguresOf(const RowPlan& plan, ResultFigures& figures) {
  // The sequence 0 to 19 unfolds into one assignment for each column, in table order; a rate of
  // 0.1 is stored as 10.
  AllFigures(plan, figures, std::make_index_sequence<kResultColumnCount>());
}

// Found by address, not by key, so `column` must refer to the table's own element; a copy would
// give a meaningless index. The best_bonus entry gives 2.
std::size_t ColumnIndex(const ResultColumn& column) { return static_cast<std::size_t>(&column - kColumns); }
