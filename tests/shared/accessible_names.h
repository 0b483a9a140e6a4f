// What a screen reader must hear of the calculator window, on every front: each
// edit, push button and group box with the name it is announced by.
#pragma once

#include "resources/resource.h"

namespace window_cases {

struct AccessibleName {
  const char* kind;  // "edit", "button", "group"
  int id;
  const char* name;
};

// The group's title, the row's label and the column's heading. The entry form's
// fields have no heading (the hint above them is no column's), and the grids' lower
// rows share the heading of the top one.
inline constexpr AccessibleName kCalculatorNames[] = {
    {"group", IDC_STATIC, "输入详细薪酬"},
    {"edit", IDC_WAGES, "输入详细薪酬, 工资总额<工薪>/月"},
    {"edit", IDC_CORVISH_ALLOWANCE, "输入详细薪酬, Corvish津贴/月"},
    {"edit", IDC_OFFICE_REMUNERATION, "输入详细薪酬, 机关酬金/月"},
    {"edit", IDC_SUBSIDY_PER_MONTH, "输入详细薪酬, 新教工补贴<金额>/月"},
    {"edit", IDC_SUBSIDY_MONTHS, "输入详细薪酬, 新教工补贴<预计发放总月份>"},
    {"edit", IDC_DEPARTMENT_REMUNERATION, "输入详细薪酬, 部门酬金<预计>/月"},
    {"edit", IDC_HOUSING_FUND, "输入详细薪酬, 公积金/月"},
    {"edit", IDC_SOCIAL_SECURITY, "输入详细薪酬, 社保金/月"},
    {"edit", IDC_INSURANCE, "输入详细薪酬, 保险金/月"},
    {"edit", IDC_GOVERNMENT_ALLOWANCE, "输入详细薪酬, 政府津贴/月"},
    {"edit", IDC_COMMUNICATION_SUBSIDY, "输入详细薪酬, 通讯补贴/月"},

    {"group", IDC_STATIC, "生成最佳分配方案"},
    {"button", IDC_CALC_BEST, "生成最佳分配方案, 计算"},
    {"button", IDC_CALC_NOTES, "生成最佳分配方案, 计算说明"},
    {"edit", IDC_BEST_ANNUAL_INCOME, "生成最佳分配方案, 年薪, 税前收入"},
    {"edit", IDC_BEST_ANNUAL_TAX, "生成最佳分配方案, 年薪, 扣税金额"},
    {"edit", IDC_BEST_BONUS, "生成最佳分配方案, 年终奖, 税前收入"},
    {"edit", IDC_BEST_BONUS_TAX, "生成最佳分配方案, 年终奖, 扣税金额"},
    {"edit", IDC_BEST_BONUS_RATE, "生成最佳分配方案, 年终奖, 税率"},
    {"edit", IDC_BEST_BONUS_DEDUCTION, "生成最佳分配方案, 年终奖, 抵扣数"},
    {"edit", IDC_BEST_MONTHLY_SALARY, "生成最佳分配方案, 月薪, 税前收入"},
    {"edit", IDC_BEST_MONTHLY_TAX, "生成最佳分配方案, 月薪, 扣税金额"},
    {"edit", IDC_BEST_MONTHLY_RATE, "生成最佳分配方案, 月薪, 税率"},
    {"edit", IDC_BEST_MONTHLY_DEDUCTION, "生成最佳分配方案, 月薪, 抵扣数"},

    {"group", IDC_STATIC, "自定义分配方案"},
    {"button", IDC_CALC_CUSTOM, "自定义分配方案, 计算"},
    {"edit", IDC_CUSTOM_ANNUAL_INCOME, "自定义分配方案, 年薪, 税前收入"},
    {"edit", IDC_CUSTOM_ANNUAL_TAX, "自定义分配方案, 年薪, 扣税金额"},
    {"edit", IDC_CUSTOM_BONUS, "自定义分配方案, 年终奖, 税前收入"},
    {"edit", IDC_CUSTOM_BONUS_TAX, "自定义分配方案, 年终奖, 扣税金额"},
    {"edit", IDC_CUSTOM_BONUS_RATE, "自定义分配方案, 年终奖, 税率"},
    {"edit", IDC_CUSTOM_BONUS_DEDUCTION, "自定义分配方案, 年终奖, 抵扣数"},
    {"edit", IDC_CUSTOM_MONTHLY_SALARY, "自定义分配方案, 月薪, 税前收入"},
    {"edit", IDC_CUSTOM_MONTHLY_TAX, "自定义分配方案, 月薪, 扣税金额"},
    {"edit", IDC_CUSTOM_MONTHLY_RATE, "自定义分配方案, 月薪, 税率"},
    {"edit", IDC_CUSTOM_MONTHLY_DEDUCTION, "自定义分配方案, 月薪, 抵扣数"},
    // Below the grid, in the tax column.
    {"edit", IDC_EXTRA_TAX, "自定义分配方案, 此方案扣税比最佳方案多, 扣税金额"},
};

}  // namespace window_cases
