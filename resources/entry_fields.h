#pragma once
// The calculator window's entry edits, joined to the pay item each one holds.

#include <cstddef>
#include <iterator>

#include "core/pay_items.h"
#include "resources/resource.h"

struct EntryField {
  double PayItems::*item;
  int id;
};

inline constexpr EntryField kEntryFields[] = {
    {&PayItems::wages, IDC_WAGES},
    {&PayItems::corvishAllowance, IDC_CORVISH_ALLOWANCE},
    {&PayItems::officeRemuneration, IDC_OFFICE_REMUNERATION},
    {&PayItems::governmentAllowance, IDC_GOVERNMENT_ALLOWANCE},
    {&PayItems::housingFund, IDC_HOUSING_FUND},
    {&PayItems::socialSecurity, IDC_SOCIAL_SECURITY},
    {&PayItems::insurance, IDC_INSURANCE},
    {&PayItems::communicationSubsidy, IDC_COMMUNICATION_SUBSIDY},
    {&PayItems::departmentRemuneration, IDC_DEPARTMENT_REMUNERATION},
    {&PayItems::subsidyPerMonth, IDC_SUBSIDY_PER_MONTH},
    {&PayItems::subsidyMonths, IDC_SUBSIDY_MONTHS},
};

// The edit that holds `item`; every item has one (checked below: at compile
// time a missing one would run off the table, which does not compile).
constexpr int EntryFieldOf(double PayItems::*item) {
  std::size_t i = 0;
  while (kEntryFields[i].item != item) ++i;
  return kEntryFields[i].id;
}

// One edit for each item of the core's table, and no other.
static_assert(std::size(kEntryFields) == kPayItemCount && [] {
  for (const PayItem& row : kPayItemTable) EntryFieldOf(row.item);
  return true;
}());
