// The numbers of the program's resources, commands and controls.
#pragma once

// Resources.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_PAYPLAN_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;

// The system menu's About command: below 0xF000 and a multiple of 16, as the system
// menu's own commands keep the low four bits for themselves.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
static_assert((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX && IDM_ABOUTBOX < 0xF000);

// The calculator window's controls.
enum : int {
  // Entry form: one month's pay items.
  IDC_WAGES = 1000,
  IDC_CORVISH_ALLOWANCE = 1003,
  IDC_OFFICE_REMUNERATION = 1004,
  IDC_GOVERNMENT_ALLOWANCE = 1005,
  IDC_HOUSING_FUND = 1006,
  IDC_SOCIAL_SECURITY = 1007,
  IDC_COMMUNICATION_SUBSIDY = 1008,
  IDC_DEPARTMENT_REMUNERATION = 1009,
  IDC_SUBSIDY_PER_MONTH = 1010,
  IDC_SUBSIDY_MONTHS = 1011,
  IDC_INSURANCE = 1035,

  // Buttons and the hint.
  IDC_CALC_BEST = 1012,
  IDC_CALC_CUSTOM = 1013,
  IDC_CALC_NOTES = 1026,
  IDC_HINT = 1027,

  // The best plan's grid.
  IDC_BEST_ANNUAL_INCOME = 1014,
  IDC_BEST_MONTHLY_SALARY = 1015,
  IDC_BEST_BONUS = 1016,
  IDC_BEST_ANNUAL_TAX = 1017,
  IDC_BEST_MONTHLY_TAX = 1022,
  IDC_BEST_BONUS_TAX = 1023,
  IDC_BEST_ANNUAL_RATE = 1029,  // hidden
  IDC_BEST_MONTHLY_RATE = 1030,
  IDC_BEST_BONUS_RATE = 1031,
  IDC_BEST_ANNUAL_DEDUCTION = 1037,  // hidden
  IDC_BEST_MONTHLY_DEDUCTION = 1038,
  IDC_BEST_BONUS_DEDUCTION = 1039,

  // The custom plan's grid.
  IDC_CUSTOM_ANNUAL_INCOME = 1018,
  IDC_CUSTOM_MONTHLY_SALARY = 1019,
  IDC_CUSTOM_BONUS = 1020,
  IDC_CUSTOM_ANNUAL_TAX = 1021,
  IDC_CUSTOM_MONTHLY_TAX = 1024,
  IDC_CUSTOM_BONUS_TAX = 1025,
  IDC_EXTRA_TAX = 1028,
  IDC_CUSTOM_ANNUAL_RATE = 1032,  // hidden
  IDC_CUSTOM_MONTHLY_RATE = 1033,
  IDC_CUSTOM_BONUS_RATE = 1034,
  IDC_CUSTOM_ANNUAL_DEDUCTION = 1040,  // hidden
  IDC_CUSTOM_MONTHLY_DEDUCTION = 1041,
  IDC_CUSTOM_BONUS_DEDUCTION = 1042,
};
