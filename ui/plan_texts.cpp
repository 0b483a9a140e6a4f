/*
 * Turns a split and its computed taxes into the texts of one plan's grid, the same way for
 * whichever plan it is handed, with the rates brought to percent before formatting.
 */
#include "ui/plan_texts.h"

#include "amount_text/amount_text.h"
#include "core/best_split.h"
#include "core/tax_schedule.h"

namespace {

// The overall rate shown beside an annual tax, in percent.
double OverallRate(double annualTax, double annualIncome) {
  // A tax of 3000 on an income of 60000 gives 5; the zero test avoids dividing by zero.
  return annualIncome == 0 ? 0 : annualTax * 100 / annualIncome;
}

}  // namespace

void ShowPlan(PlanTexts& texts, const SplitPlan& split, const TaxBreakdown& tax, double annual) {
  texts.monthlySalary = FormatAmount(split.monthly);
  texts.bonus = FormatAmount(split.bonus);
  texts.monthlyTax = FormatAmount(tax.monthlyTax);
  texts.annualTax = FormatAmount(tax.annualTax);
  texts.bonusTax = FormatAmount(tax.bonusTax);
  texts.annualRate = FormatPercent(OverallRate(tax.annualTax, annual));
  texts.annualDeduction = FormatAmount(0);
  // The tax breakdown holds rates as fractions, so 0.1 becomes 10 here, while OverallRate already
  // answers in percent.
  texts.monthlyRate = FormatPercent(tax.monthlyRate * 100);
  texts.monthlyDeduction = FormatAmount(tax.monthlyQuickDeduction);
  texts.bonusRate = FormatPercent(tax.bonusRate * 100);
  texts.bonusDeduction = FormatAmount(tax.bonusQuickDeduction);
}
