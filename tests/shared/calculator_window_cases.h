// The calculator window as the user must see it, on every platform: each control's
// kind, text and place in dialog units, the order Tab visits the fields, the
// calculation notes, and the figures of the first best and custom plans.
#pragma once

#include "platform/win_types.h"
#include "resources/resource.h"

namespace window_cases {

// Dialog units of the expected layout; pixels follow from the font's base units.
struct Expected {
  const char* kind;  // "label", "group", "edit", "button"
  int id;
  const char* text;
  int x, y, cx, cy;
};

// Template 102, as the user sees it. Edits are 63 x 14, buttons 50 x 14, labels 8 high.
inline constexpr Expected kLayout[] = {
    {"label", IDC_STATIC, "BrandolenTalvesk", 141, 10, 121, 8},
    {"group", IDC_STATIC, "输入详细薪酬", 10, 30, 197, 255},
    {"label", IDC_HINT, "各栏目具体金额可参照工资查询系统中个人所得税查询", 12, 45, 193, 8},
    {"edit", IDC_WAGES, "", 123, 62, 63, 14},
    {"label", IDC_STATIC, "工资总额<工薪>/月", 54, 67, 69, 8},
    {"edit", IDC_CORVISH_ALLOWANCE, "", 123, 82, 63, 14},
    {"label", IDC_STATIC, "Corvish津贴/月", 65, 86, 58, 8},  // widened leftwards to hold its text
    {"edit", IDC_OFFICE_REMUNERATION, "", 123, 102, 63, 14},
    {"label", IDC_STATIC, "机关酬金/月", 78, 106, 45, 8},
    {"edit", IDC_SUBSIDY_PER_MONTH, "", 123, 121, 63, 14},
    {"label", IDC_STATIC, "新教工补贴<金额>/月", 46, 125, 77, 8},
    {"edit", IDC_SUBSIDY_MONTHS, "", 123, 140, 63, 14},
    {"label", IDC_STATIC, "新教工补贴<预计发放总月份>", 17, 146, 107, 8},
    {"edit", IDC_DEPARTMENT_REMUNERATION, "", 123, 160, 63, 14},
    {"label", IDC_STATIC, "部门酬金<预计>/月", 54, 163, 69, 8},
    {"edit", IDC_HOUSING_FUND, "", 123, 180, 63, 14},
    {"label", IDC_STATIC, "公积金/月", 86, 184, 37, 8},
    {"edit", IDC_SOCIAL_SECURITY, "", 123, 200, 63, 14},
    {"label", IDC_STATIC, "社保金/月", 86, 204, 37, 8},
    {"edit", IDC_INSURANCE, "", 123, 219, 63, 14},
    {"label", IDC_STATIC, "保险金/月", 84, 222, 37, 8},
    {"edit", IDC_GOVERNMENT_ALLOWANCE, "", 123, 239, 63, 14},
    {"label", IDC_STATIC, "政府津贴/月", 78, 241, 45, 8},
    {"edit", IDC_COMMUNICATION_SUBSIDY, "", 123, 260, 63, 14},
    {"label", IDC_STATIC, "通讯补贴/月", 78, 264, 45, 8},

    {"group", IDC_STATIC, "生成最佳分配方案", 214, 30, 301, 110},
    {"button", IDC_CALC_BEST, "计算", 218, 45, 50, 14},
    {"button", IDC_CALC_NOTES, "计算说明", 314, 45, 50, 14},
    {"label", IDC_STATIC, "税前收入", 257, 65, 33, 8},
    {"label", IDC_STATIC, "扣税金额", 322, 64, 33, 8},
    {"label", IDC_STATIC, "税率", 399, 63, 17, 8},
    {"label", IDC_STATIC, "抵扣数", 469, 62, 25, 8},
    {"label", IDC_STATIC, "年薪", 224, 82, 17, 8},
    {"label", IDC_STATIC, "年终奖", 216, 102, 25, 8},
    {"label", IDC_STATIC, "月薪", 224, 123, 17, 8},
    {"edit", IDC_BEST_ANNUAL_INCOME, "", 245, 76, 63, 14},
    {"edit", IDC_BEST_ANNUAL_TAX, "", 312, 76, 63, 14},
    {"edit", IDC_BEST_ANNUAL_RATE, "", 380, 75, 63, 14},
    {"edit", IDC_BEST_ANNUAL_DEDUCTION, "", 449, 75, 63, 14},
    {"edit", IDC_BEST_BONUS, "", 245, 97, 63, 14},
    {"edit", IDC_BEST_BONUS_TAX, "", 312, 97, 63, 14},
    {"edit", IDC_BEST_BONUS_RATE, "", 380, 97, 63, 14},
    {"edit", IDC_BEST_BONUS_DEDUCTION, "", 449, 97, 63, 14},
    {"edit", IDC_BEST_MONTHLY_SALARY, "", 245, 118, 63, 14},
    {"edit", IDC_BEST_MONTHLY_TAX, "", 312, 119, 63, 14},
    {"edit", IDC_BEST_MONTHLY_RATE, "", 380, 118, 63, 14},
    {"edit", IDC_BEST_MONTHLY_DEDUCTION, "", 449, 118, 63, 14},

    {"group", IDC_STATIC, "自定义分配方案", 214, 164, 301, 121},
    {"button", IDC_CALC_CUSTOM, "计算", 219, 177, 50, 14},
    {"label", IDC_STATIC, "税前收入", 255, 197, 33, 8},
    {"label", IDC_STATIC, "扣税金额", 322, 197, 33, 8},
    {"label", IDC_STATIC, "税率", 403, 194, 17, 8},
    {"label", IDC_STATIC, "抵扣数", 465, 193, 25, 8},
    {"label", IDC_STATIC, "年薪", 224, 213, 17, 8},
    {"label", IDC_STATIC, "年终奖", 216, 231, 25, 8},
    {"label", IDC_STATIC, "月薪", 224, 249, 17, 8},
    {"edit", IDC_CUSTOM_ANNUAL_INCOME, "", 245, 207, 63, 14},
    {"edit", IDC_CUSTOM_ANNUAL_TAX, "", 312, 207, 63, 14},
    {"edit", IDC_CUSTOM_ANNUAL_RATE, "", 380, 207, 63, 14},
    {"edit", IDC_CUSTOM_ANNUAL_DEDUCTION, "", 449, 208, 63, 14},
    {"edit", IDC_CUSTOM_BONUS, "", 245, 226, 63, 14},
    {"edit", IDC_CUSTOM_BONUS_TAX, "", 312, 226, 63, 14},
    {"edit", IDC_CUSTOM_BONUS_RATE, "", 380, 226, 63, 14},
    {"edit", IDC_CUSTOM_BONUS_DEDUCTION, "", 449, 227, 63, 14},
    {"edit", IDC_CUSTOM_MONTHLY_SALARY, "", 245, 244, 63, 14},
    {"edit", IDC_CUSTOM_MONTHLY_TAX, "", 312, 245, 63, 14},
    {"edit", IDC_CUSTOM_MONTHLY_RATE, "", 380, 245, 63, 14},
    {"edit", IDC_CUSTOM_MONTHLY_DEDUCTION, "", 449, 246, 63, 14},
    {"label", IDC_STATIC, "此方案扣税比最佳方案多", 217, 269, 89, 8},
    {"edit", IDC_EXTRA_TAX, "", 312, 264, 63, 14},
};

inline constexpr int kTabOrder[] = {IDC_WAGES,
                             IDC_CORVISH_ALLOWANCE,
                             IDC_OFFICE_REMUNERATION,
                             IDC_GOVERNMENT_ALLOWANCE,
                             IDC_HOUSING_FUND,
                             IDC_SOCIAL_SECURITY,
                             IDC_COMMUNICATION_SUBSIDY,
                             IDC_DEPARTMENT_REMUNERATION,
                             IDC_SUBSIDY_PER_MONTH,
                             IDC_SUBSIDY_MONTHS,
                             IDC_CALC_BEST,
                             IDC_CALC_CUSTOM,
                             IDC_BEST_ANNUAL_INCOME,
                             IDC_BEST_MONTHLY_SALARY,
                             IDC_BEST_BONUS,
                             IDC_BEST_ANNUAL_TAX,
                             IDC_CUSTOM_ANNUAL_INCOME,
                             IDC_CUSTOM_MONTHLY_SALARY,
                             IDC_CUSTOM_BONUS,
                             IDC_CUSTOM_ANNUAL_TAX,
                             IDC_BEST_MONTHLY_TAX,
                             IDC_BEST_BONUS_TAX,
                             IDC_CUSTOM_MONTHLY_TAX,
                             IDC_CUSTOM_BONUS_TAX,
                             IDC_CALC_NOTES,
                             IDC_EXTRA_TAX,
                             IDC_BEST_MONTHLY_RATE,
                             IDC_BEST_BONUS_RATE,
                             IDC_CUSTOM_MONTHLY_RATE,
                             IDC_CUSTOM_BONUS_RATE,
                             IDC_INSURANCE,
                             IDC_BEST_MONTHLY_DEDUCTION,
                             IDC_BEST_BONUS_DEDUCTION,
                             IDC_CUSTOM_MONTHLY_DEDUCTION,
                             IDC_CUSTOM_BONUS_DEDUCTION};

inline constexpr char kNotes[] =
    "\r"
    "年薪=(工资+Corvish津贴+机关酬金+部门酬金<预计> -公积金-社保金-保险金-通讯补贴-政府津贴)*12 +新教工补贴<金额>*预计总月份 "
    "\n\r"
    "说明：1、Talvesk适用于个税起征点2000 "
    "\n\r"
    "      2、由于个人收入情况可能发生变化，因此通过Talvesk筛选出来的方案仅供参考，请根据个人实际情况选择。 ";


// Wages of 5000 a month, nothing else: the best plan's grid in grid order (annual,
// bonus and monthly rows; each income, tax, rate, deduction; the annual row's rate
// and deduction are the hidden fields).
inline constexpr int kBestGridIds[] = {
    IDC_BEST_ANNUAL_INCOME,  IDC_BEST_ANNUAL_TAX,  IDC_BEST_ANNUAL_RATE,  IDC_BEST_ANNUAL_DEDUCTION,
    IDC_BEST_BONUS,          IDC_BEST_BONUS_TAX,   IDC_BEST_BONUS_RATE,   IDC_BEST_BONUS_DEDUCTION,
    IDC_BEST_MONTHLY_SALARY, IDC_BEST_MONTHLY_TAX, IDC_BEST_MONTHLY_RATE, IDC_BEST_MONTHLY_DEDUCTION};
inline constexpr const char* kWages5000Best[] = {"60000.00", "3275.00", "5.46 %",  "0.00",   "12000.00", "1175.00",
                                                 "10.00 %",  "25.00",   "4000.00", "175.00", "10.00 %",  "25.00"};
// Then the custom plan's first run (the process's memory is empty): its grid in the
// same order and the extra tax.
inline constexpr int kCustomGridIds[] = {
    IDC_CUSTOM_ANNUAL_INCOME, IDC_CUSTOM_ANNUAL_TAX,     IDC_CUSTOM_ANNUAL_RATE,   IDC_CUSTOM_ANNUAL_DEDUCTION,
    IDC_CUSTOM_BONUS,         IDC_CUSTOM_BONUS_TAX,      IDC_CUSTOM_BONUS_RATE,    IDC_CUSTOM_BONUS_DEDUCTION,
    IDC_CUSTOM_MONTHLY_SALARY, IDC_CUSTOM_MONTHLY_TAX,   IDC_CUSTOM_MONTHLY_RATE,  IDC_CUSTOM_MONTHLY_DEDUCTION,
    IDC_EXTRA_TAX};
inline constexpr const char* kWages5000FirstCustom[] = {"60000.00", "3900.00", "6.50 %", "0.00",    "0.00",
                                                        "0.00",     "0.00 %",  "0.00",   "5000.00", "325.00",
                                                        "15.00 %",  "125.00",  "625.00"};

inline constexpr char kInputWrong[] = "输入有误，请检查输入情况！";
inline constexpr char kSplitWrong[] = "输入月薪或者奖金错误！";
inline constexpr char kHelpFailed[] = "启动帮助失败。";
inline constexpr char kAboutEntry[] = "关于 Talvesk";

}  // namespace window_cases
