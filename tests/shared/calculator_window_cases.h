// The calculator window as the user must see it, on every platform: each control's
// kind, text and place in dialog units, the order Tab visits the fields, the hidden
// fields, the calculation notes, the messages, and the figures of the first best and
// custom plans.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/resources.h"
#include "platform/win_types.h"
#include "resources/resource.h"
#include "tests/shared/messages.h"

namespace window_cases {

// One control as the user must see it; places in dialog units (pixels follow from
// the font's base units).
struct Expected {
  const char* kind;  // "label", "icon", "group", "edit", "button"
  int id;
  const char* text;
  int x, y, cx, cy;
};

// Every control of template `id` as the window must show it, in template order: the
// window tests hold each real control to its row.
inline std::vector<Expected> TemplateLayout(UINT id) {
  constexpr const char* kKinds[] = {"label", "icon", "group", "edit", "button", "button"};
  std::vector<Expected> rows;
  if (const DialogTemplate* dialog = FindDialogTemplate(id))
    for (const ControlTemplate& c : dialog->controls)
      rows.push_back({kKinds[static_cast<int>(c.kind)], c.id, c.text, c.x, c.y, c.cx, c.cy});
  return rows;
}

// Template 102 pinned by hand where it is easiest to get wrong: the title, a group
// box, the hint, the first field, the longest label, a button, the four hidden fields
// (one of them a unit lower than its row) and the extra tax under the grid.
inline constexpr Expected kPinnedControls[] = {
    {"label", IDC_STATIC, "BrandolenTalvesk", 141, 10, 121, 8},
    {"group", IDC_STATIC, "输入详细薪酬", 10, 30, 197, 255},
    {"label", IDC_HINT, "各栏目具体金额可参照工资查询系统中个人所得税查询", 12, 45, 193, 8},
    {"edit", IDC_WAGES, "", 123, 62, 63, 14},
    {"label", IDC_STATIC, "新教工补贴<预计发放总月份>", 17, 146, 107, 8},
    {"label", IDC_STATIC, "Corvish津贴/月", 65, 86, 58, 8},  // widened leftwards to hold its text
    {"button", IDC_CALC_NOTES, "计算说明", 314, 45, 50, 14},
    {"edit", IDC_BEST_ANNUAL_RATE, "", 380, 75, 63, 14},
    {"edit", IDC_BEST_ANNUAL_DEDUCTION, "", 449, 75, 63, 14},
    {"edit", IDC_CUSTOM_ANNUAL_RATE, "", 380, 207, 63, 14},
    {"edit", IDC_CUSTOM_ANNUAL_DEDUCTION, "", 449, 208, 63, 14},
    {"label", IDC_STATIC, "此方案扣税比最佳方案多", 217, 269, 89, 8},
    {"edit", IDC_EXTRA_TAX, "", 312, 264, 63, 14},
};
// How many controls template 102 has: 28 labels, 3 group boxes, 36 edits, 3 buttons.
inline constexpr std::size_t kCalculatorControlCount = 70;

// The four hidden fields: created hidden and never shown, though the commands write
// into them.
inline constexpr int kHiddenFields[] = {IDC_BEST_ANNUAL_RATE, IDC_BEST_ANNUAL_DEDUCTION, IDC_CUSTOM_ANNUAL_RATE,
                                        IDC_CUSTOM_ANNUAL_DEDUCTION};
inline bool IsHiddenField(int id) { return std::ranges::find(kHiddenFields, id) != std::end(kHiddenFields); }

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

}  // namespace window_cases
