#pragma once
// The label the calculator window shows beside each pay item's field. A staff
// list may name its columns by these labels too, so a label is part of that
// format: one that changes must stay accepted there as an alias.

#include <cstddef>
#include <iterator>

#include "core/pay_items.h"

struct PayItemLabel {
  double PayItems::*item;
  const char* label;
};

inline constexpr PayItemLabel kPayItemLabels[] = {
    {&PayItems::wages, "工资总额<工薪>/月"},
    {&PayItems::corvishAllowance, "Corvish津贴/月"},
    {&PayItems::officeRemuneration, "机关酬金/月"},
    {&PayItems::governmentAllowance, "政府津贴/月"},
    {&PayItems::housingFund, "公积金/月"},
    {&PayItems::socialSecurity, "社保金/月"},
    {&PayItems::insurance, "保险金/月"},
    {&PayItems::communicationSubsidy, "通讯补贴/月"},
    {&PayItems::departmentRemuneration, "部门酬金<预计>/月"},
    {&PayItems::subsidyPerMonth, "新教工补贴<金额>/月"},
    {&PayItems::subsidyMonths, "新教工补贴<预计发放总月份>"},
};

// The label of `item`; every item has one (checked below: at compile time a
// missing one would run off the table, which does not compile).
constexpr const char* LabelOf(double PayItems::*item) {
  std::size_t i = 0;
  while (kPayItemLabels[i].item != item) ++i;
  return kPayItemLabels[i].label;
}

// One label for each item of the core's table, and no other.
static_assert(std::size(kPayItemLabels) == kPayItemCount && [] {
  for (const PayItem& row : kPayItemTable) LabelOf(row.item);
  return true;
}());
