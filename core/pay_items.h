#pragma once
// The eleven pay items of the entry form, and the one table that says how each
// joins the annual taxable income. Every front (the window, the batch planner)
// walks this table and joins what it needs of its own (a control, a label) by
// the item, so the items, their order and their signs are written only here.

#include <array>
#include <cstddef>

// The eleven figures of the entry form, each one month's amount except
// subsidyMonths, a count of months (not necessarily whole).
struct PayItems {
  double wages;
  double corvishAllowance;
  double officeRemuneration;
  double governmentAllowance;
  double housingFund;
  double socialSecurity;
  double insurance;
  double communicationSubsidy;
  double departmentRemuneration;
  double subsidyPerMonth;  // new-staff subsidy, paid subsidyMonths times
  double subsidyMonths;
};

// How an item joins the annual income.
enum class PayItemSign {
  Add,       // twelve months of it added to the running sum
  Subtract,  // twelve months of it taken from the running sum
  Factor,    // one of the two subsidy figures, whose product is added last
};

struct PayItem {
  double PayItems::*item;
  PayItemSign sign;
  // The item's name in machine-readable forms (a staff list's English column
  // header): lower case, words joined by '_'. Part of those forms: never renamed.
  const char* key;
};

// Every pay item once, in the order the annual income sums them (and the
// window and the batch planner read them).
inline constexpr std::array<PayItem, 11> kPayItemTable = {{
    {&PayItems::wages, PayItemSign::Add, "wages"},
    {&PayItems::corvishAllowance, PayItemSign::Add, "corvish_allowance"},
    {&PayItems::officeRemuneration, PayItemSign::Add, "office_remuneration"},
    {&PayItems::governmentAllowance, PayItemSign::Subtract, "government_allowance"},
    {&PayItems::housingFund, PayItemSign::Subtract, "housing_fund"},
    {&PayItems::socialSecurity, PayItemSign::Subtract, "social_security"},
    {&PayItems::insurance, PayItemSign::Subtract, "insurance"},
    {&PayItems::communicationSubsidy, PayItemSign::Subtract, "communication_subsidy"},
    {&PayItems::departmentRemuneration, PayItemSign::Add, "department_remuneration"},
    {&PayItems::subsidyPerMonth, PayItemSign::Factor, "subsidy_per_month"},
    {&PayItems::subsidyMonths, PayItemSign::Factor, "subsidy_months"},
}};
inline constexpr std::size_t kPayItemCount = kPayItemTable.size();

// Eleven distinct rows over a struct of eleven doubles: every item exactly once.
constexpr bool EachPayItemOnce() {
  for (std::size_t i = 0; i < kPayItemCount; ++i)
    for (std::size_t j = i + 1; j < kPayItemCount; ++j)
      if (kPayItemTable[i].item == kPayItemTable[j].item) return false;
  return kPayItemCount * sizeof(double) == sizeof(PayItems);
}
static_assert(EachPayItemOnce());
