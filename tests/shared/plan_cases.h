#pragma once
// Entries and the texts they must show, shared by the calculator window's test
// and the batch planner's: the same entries give the same texts in both. Each
// case is one employee in a fresh window: the entry fields typed, the best
// plan's button pressed, then (when a custom figure is given) the custom
// plan's two fields typed and its button pressed once.

#include <array>

#include "resources/resource.h"
#include "tests/shared/messages.h"

namespace plan_cases {

// The eleven entry fields in the order the best plan reads them, with the
// window's control numbers, the batch planner's English column keys.
inline constexpr std::array<int, 11> kEntryControls = {
    IDC_WAGES,        IDC_CORVISH_ALLOWANCE, IDC_OFFICE_REMUNERATION,   IDC_GOVERNMENT_ALLOWANCE,
    IDC_HOUSING_FUND, IDC_SOCIAL_SECURITY,   IDC_INSURANCE,             IDC_COMMUNICATION_SUBSIDY,
    IDC_DEPARTMENT_REMUNERATION, IDC_SUBSIDY_PER_MONTH, IDC_SUBSIDY_MONTHS};
inline constexpr std::array<const char*, 11> kEntryKeys = {
    "wages",           "corvish_allowance", "office_remuneration",     "government_allowance",
    "housing_fund",    "social_security",   "insurance",               "communication_subsidy",
    "department_remuneration", "subsidy_per_month", "subsidy_months"};

// The best plan's figures: control numbers and batch keys, in the batch's order.
inline constexpr std::array<int, 10> kBestControls = {
    IDC_BEST_ANNUAL_INCOME, IDC_BEST_MONTHLY_SALARY,    IDC_BEST_BONUS,          IDC_BEST_MONTHLY_TAX,
    IDC_BEST_BONUS_TAX,     IDC_BEST_ANNUAL_TAX,        IDC_BEST_MONTHLY_RATE,   IDC_BEST_MONTHLY_DEDUCTION,
    IDC_BEST_BONUS_RATE,    IDC_BEST_BONUS_DEDUCTION};
inline constexpr std::array<const char*, 10> kBestKeys = {
    "annual_income",  "best_monthly",      "best_bonus",           "best_monthly_tax", "best_bonus_tax",
    "best_annual_tax", "best_monthly_rate", "best_monthly_deduction", "best_bonus_rate", "best_bonus_deduction"};
// The custom plan's figures and the extra tax.
inline constexpr std::array<int, 10> kPlanControls = {
    IDC_CUSTOM_MONTHLY_SALARY, IDC_CUSTOM_BONUS,           IDC_CUSTOM_MONTHLY_TAX,  IDC_CUSTOM_BONUS_TAX,
    IDC_CUSTOM_ANNUAL_TAX,     IDC_CUSTOM_MONTHLY_RATE,    IDC_CUSTOM_MONTHLY_DEDUCTION, IDC_CUSTOM_BONUS_RATE,
    IDC_CUSTOM_BONUS_DEDUCTION, IDC_EXTRA_TAX};
inline constexpr std::array<const char*, 10> kPlanKeys = {
    "plan_monthly",      "plan_bonus",             "plan_monthly_tax", "plan_bonus_tax",      "plan_annual_tax",
    "plan_monthly_rate", "plan_monthly_deduction", "plan_bonus_rate",  "plan_bonus_deduction", "extra_tax"};

using window_cases::kInputWrong;
using window_cases::kSplitWrong;

struct PlanCase {
  const char* name;
  std::array<const char*, 11> entries;  // as typed; "" for an empty field
  const char* customMonthly;            // nullptr (with customBonus) for no custom plan
  const char* customBonus;
  std::array<const char*, 10> best;
  std::array<const char*, 10> plan;     // all "" when there is none or it is refused
  const char* firstBox;                 // the best plan's message box, or nullptr
  const char* secondBox;                // the custom plan's message box, or nullptr
};

// clang-format off
inline constexpr PlanCase kPlanCases[] = {
    {"wages 5000, the first custom plan of a run with salary 0",
     {"5000", "", "", "", "", "", "", "", "", "", ""}, "0", "",
     {"60000.00", "4000.00", "12000.00", "175.00", "1175.00", "3275.00", "10.00 %", "25.00", "10.00 %", "25.00"},
     {"5000.00", "0.00", "325.00", "0.00", "3900.00", "15.00 %", "125.00", "0.00 %", "0.00", "625.00"},
     nullptr, nullptr},
    {"a bonus given alone: the salary follows",
     {"5000", "", "", "", "", "", "", "", "", "", ""}, "", "10000",
     {"60000.00", "4000.00", "12000.00", "175.00", "1175.00", "3275.00", "10.00 %", "25.00", "10.00 %", "25.00"},
     {"4166.67", "10000.00", "200.00", "975.00", "3375.00", "15.00 %", "125.00", "10.00 %", "25.00", "100.00"},
     nullptr, nullptr},
    {"a typed copy of a best plan misses the exact sum and costs 1100.01 more",
     {"6780.08", "", "", "", "", "", "", "", "", "", ""}, "4780.08", "24000",
     {"81360.96", "4780.08", "24000.00", "292.01", "2375.00", "5879.24", "15.00 %", "125.00", "10.00 %", "25.00"},
     {"4780.08", "24000.00", "292.01", "3475.00", "6979.25", "15.00 %", "125.00", "15.00 %", "125.00", "1100.01"},
     nullptr, nullptr},
    {"a copied whole-cent split costs -0.00 more",
     {"2002.03", "", "", "", "", "", "", "", "", "", ""}, "2002.03", "0.00",
     {"24024.36", "2002.03", "0.00", "0.10", "0.00", "1.32", "5.00 %", "0.00", "0.00 %", "0.00"},
     {"2002.03", "0.00", "0.10", "0.00", "1.32", "5.00 %", "0.00", "0.00 %", "0.00", "-0.00"},
     nullptr, nullptr},
    {"twelve salaries above the annual income are refused",
     {"5000", "", "", "", "", "", "", "", "", "", ""}, "5001", "",
     {"60000.00", "4000.00", "12000.00", "175.00", "1175.00", "3275.00", "10.00 %", "25.00", "10.00 %", "25.00"},
     {"", "", "", "", "", "", "", "", "", ""},
     nullptr, kSplitWrong},
    {"all fields empty: the message, then zeros",
     {"", "", "", "", "", "", "", "", "", "", ""}, nullptr, nullptr,
     {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00 %", "0.00", "0.00 %", "0.00"},
     {"", "", "", "", "", "", "", "", "", ""},
     kInputWrong, nullptr},
    {"an income of 0 still plans a custom split of 0",
     {"", "", "", "", "", "", "", "", "", "", ""}, "0", "0",
     {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00 %", "0.00", "0.00 %", "0.00"},
     {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00 %", "0.00", "0.00 %", "0.00", "0.00"},
     kInputWrong, nullptr},
    {"deductions above the income: the negative income shown",
     {"1000", "", "", "", "2000", "", "", "", "", "", ""}, nullptr, nullptr,
     {"-12000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00 %", "0.00", "0.00 %", "0.00"},
     {"", "", "", "", "", "", "", "", "", ""},
     kInputWrong, nullptr},
    {"every entry item in its place, 8.5 subsidy months",
     {"4000", "500", "300", "100", "200", "150", "50", "25", "125", "500", "8.5"}, nullptr, nullptr,
     {"57050.00", "4254.17", "6000.00", "213.12", "300.00", "2857.56", "15.00 %", "125.00", "5.00 %", "0.00"},
     {"", "", "", "", "", "", "", "", "", ""},
     nullptr, nullptr},
    {"exponents",
     {"5e3", "0.5E1", "", "", "", "", "", "", "", "", ""}, nullptr, nullptr,
     {"60060.00", "4000.00", "12060.00", "175.00", "1181.00", "3281.00", "10.00 %", "25.00", "10.00 %", "25.00"},
     {"", "", "", "", "", "", "", "", "", ""},
     nullptr, nullptr},
    {"beyond the double range",
     {"1e400", "", "", "", "", "", "", "", "", "", ""}, nullptr, nullptr,
     {"1.#J", "1.#J", "720000.00", "1.#J", "212625.00", "1.#J", "45.00 %", "15375.00", "30.00 %", "3375.00"},
     {"", "", "", "", "", "", "", "", "", ""},
     nullptr, nullptr},
};
// clang-format on

}  // namespace plan_cases
