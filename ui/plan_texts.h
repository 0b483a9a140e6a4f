// The texts of one plan's grid, the best plan's or the custom plan's: an annual,
// a bonus and a monthly row, each with its income, tax, rate and deduction.
#pragma once

#include "platform/cstring.h"

struct SplitPlan;
struct TaxBreakdown;

struct PlanTexts {
  CString annualIncome, annualTax, annualRate, annualDeduction;
  CString bonus, bonusTax, bonusRate, bonusDeduction;
  CString monthlySalary, monthlyTax, monthlyRate, monthlyDeduction;
};

// Writes a split of `annual` and its taxes into `texts`: every text but the annual
// income, which each command sets or keeps by itself. The annual row's rate is the
// annual tax in percent of `annual` (0 when `annual` is exactly 0), its deduction 0.
void ShowPlan(PlanTexts& texts, const SplitPlan& split, const TaxBreakdown& tax, double annual);
