// The program's resources: the About box and the calculator window as dialog
// templates, the string table, the icon and the version block.
#include "resources/main_icon.h"
#include "resources/resource.h"
#include "resources/version.h"
#include "platform/resources.h"
#include "texts/pay_item_labels.h"
#include "texts/window_texts.h"

namespace {

using K = ControlKind;
// For controls that only show something: labels, group boxes, the icon and the hint. Leaving
// kTabStop out is what keeps the keyboard from halting on them, so their place among the numbered
// controls does not change the order in which Tab visits the edits and buttons. The version label
// adds kNoPrefix to this, as its text is to be drawn as it stands.
constexpr unsigned kShown = kVisible;
// For what the user can type in or press: the shown edits and the buttons, OK included. Tab
// follows the order of the template's lines and not the places on screen: after the edit at y 102
// it goes to IDC_GOVERNMENT_ALLOWANCE at y 239, not to IDC_SUBSIDY_PER_MONTH at y 121. Moving a
// line in kPayPlanControls therefore changes the keyboard order even when its coordinates stay the
// same.
constexpr unsigned kStop = kVisible | kTabStop;
// Leaving kVisible out is what hides the control; it is still created, with its number and its
// place in the grid. Four edits use this: the annual rate and the annual deduction of the best and
// of the custom plan. The annual row labels and the rate and deduction headings still list them in
// kFor, so an edit taken out of the template has to leave those lists too. Giving one kStop
// instead would make it appear in its column, at x 380 or 449.
constexpr unsigned kHiddenStop = kTabStop;  // created invisible, never shown

// The edits a label names or a column heading heads (ControlTemplate::labelFor and
// headingFor).
template <int... edits>
constexpr int kFor[] = {edits...};

// Dialog 100: the About box. 9-point font.
constexpr ControlTemplate kAboutControls[] = {
    {K::Icon, IDC_STATIC, "", 11, 17, 20, 20, kShown, {}, {}, IDR_MAINFRAME},
    {K::Text, IDC_STATIC, kVersionLabel, 60, 10, 75, 8, kShown | kNoPrefix},
    {K::DefPushButton, IDOK, kOkButton, 178, 7, 50, 14, kStop},
};

// Dialog 102: the calculator window. 12-point font. Edits are 63 x 14, labels 8 high,
// buttons 50 x 14. The numbered controls come in the order Tab visits them.
constexpr ControlTemplate kPayPlanControls[] = {
    {K::Text, IDC_STATIC, kBrandLabel, 141, 10, 121, 8, kShown},

    // Entry form.
    {K::GroupBox, IDC_STATIC, kEntryGroup, 10, 30, 197, 255, kShown},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::wages), 54, 67, 69, 8, kShown, kFor<IDC_WAGES>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::corvishAllowance), 65, 86, 58, 8, kShown, kFor<IDC_CORVISH_ALLOWANCE>},  // wide enough for its text in either toolkit
    {K::Text, IDC_STATIC, LabelOf(&PayItems::officeRemuneration), 78, 106, 45, 8, kShown,
     kFor<IDC_OFFICE_REMUNERATION>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::subsidyPerMonth), 46, 125, 77, 8, kShown, kFor<IDC_SUBSIDY_PER_MONTH>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::subsidyMonths), 17, 146, 107, 8, kShown, kFor<IDC_SUBSIDY_MONTHS>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::departmentRemuneration), 54, 163, 69, 8, kShown,
     kFor<IDC_DEPARTMENT_REMUNERATION>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::housingFund), 86, 184, 37, 8, kShown, kFor<IDC_HOUSING_FUND>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::socialSecurity), 86, 204, 37, 8, kShown, kFor<IDC_SOCIAL_SECURITY>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::insurance), 84, 222, 37, 8, kShown, kFor<IDC_INSURANCE>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::governmentAllowance), 78, 241, 45, 8, kShown,
     kFor<IDC_GOVERNMENT_ALLOWANCE>},
    {K::Text, IDC_STATIC, LabelOf(&PayItems::communicationSubsidy), 78, 264, 45, 8, kShown,
     kFor<IDC_COMMUNICATION_SUBSIDY>},

    // Best plan.
    {K::GroupBox, IDC_STATIC, kBestPlanGroup, 214, 30, 301, 110, kShown},
    {K::Text, IDC_STATIC, kIncomeHeading, 257, 65, 33, 8, kShown,
     {}, kFor<IDC_BEST_ANNUAL_INCOME, IDC_BEST_BONUS, IDC_BEST_MONTHLY_SALARY>},
    {K::Text, IDC_STATIC, kTaxHeading, 322, 64, 33, 8, kShown,
     {}, kFor<IDC_BEST_ANNUAL_TAX, IDC_BEST_BONUS_TAX, IDC_BEST_MONTHLY_TAX>},
    {K::Text, IDC_STATIC, kRateHeading, 399, 63, 17, 8, kShown,
     {}, kFor<IDC_BEST_ANNUAL_RATE, IDC_BEST_BONUS_RATE, IDC_BEST_MONTHLY_RATE>},
    {K::Text, IDC_STATIC, kDeductionHeading, 469, 62, 25, 8, kShown,
     {}, kFor<IDC_BEST_ANNUAL_DEDUCTION, IDC_BEST_BONUS_DEDUCTION, IDC_BEST_MONTHLY_DEDUCTION>},
    {K::Text, IDC_STATIC, kAnnualRow, 224, 82, 17, 8, kShown,
     kFor<IDC_BEST_ANNUAL_INCOME, IDC_BEST_ANNUAL_TAX, IDC_BEST_ANNUAL_RATE, IDC_BEST_ANNUAL_DEDUCTION>},
    {K::Text, IDC_STATIC, kBonusRow, 216, 102, 25, 8, kShown,
     kFor<IDC_BEST_BONUS, IDC_BEST_BONUS_TAX, IDC_BEST_BONUS_RATE, IDC_BEST_BONUS_DEDUCTION>},
    {K::Text, IDC_STATIC, kMonthlyRow, 224, 123, 17, 8, kShown,
     kFor<IDC_BEST_MONTHLY_SALARY, IDC_BEST_MONTHLY_TAX, IDC_BEST_MONTHLY_RATE, IDC_BEST_MONTHLY_DEDUCTION>},

    // Custom plan.
    {K::GroupBox, IDC_STATIC, kCustomPlanGroup, 214, 164, 301, 121, kShown},
    {K::Text, IDC_STATIC, kIncomeHeading, 255, 197, 33, 8, kShown,
     {}, kFor<IDC_CUSTOM_ANNUAL_INCOME, IDC_CUSTOM_BONUS, IDC_CUSTOM_MONTHLY_SALARY>},
    {K::Text, IDC_STATIC, kTaxHeading, 322, 197, 33, 8, kShown,
     {}, kFor<IDC_CUSTOM_ANNUAL_TAX, IDC_CUSTOM_BONUS_TAX, IDC_CUSTOM_MONTHLY_TAX, IDC_EXTRA_TAX>},
    {K::Text, IDC_STATIC, kRateHeading, 403, 194, 17, 8, kShown,
     {}, kFor<IDC_CUSTOM_ANNUAL_RATE, IDC_CUSTOM_BONUS_RATE, IDC_CUSTOM_MONTHLY_RATE>},
    {K::Text, IDC_STATIC, kDeductionHeading, 465, 193, 25, 8, kShown,
     {}, kFor<IDC_CUSTOM_ANNUAL_DEDUCTION, IDC_CUSTOM_BONUS_DEDUCTION, IDC_CUSTOM_MONTHLY_DEDUCTION>},
    {K::Text, IDC_STATIC, kAnnualRow, 224, 213, 17, 8, kShown,
     kFor<IDC_CUSTOM_ANNUAL_INCOME, IDC_CUSTOM_ANNUAL_TAX, IDC_CUSTOM_ANNUAL_RATE, IDC_CUSTOM_ANNUAL_DEDUCTION>},
    {K::Text, IDC_STATIC, kBonusRow, 216, 231, 25, 8, kShown,
     kFor<IDC_CUSTOM_BONUS, IDC_CUSTOM_BONUS_TAX, IDC_CUSTOM_BONUS_RATE, IDC_CUSTOM_BONUS_DEDUCTION>},
    {K::Text, IDC_STATIC, kMonthlyRow, 224, 249, 17, 8, kShown,
     kFor<IDC_CUSTOM_MONTHLY_SALARY, IDC_CUSTOM_MONTHLY_TAX, IDC_CUSTOM_MONTHLY_RATE, IDC_CUSTOM_MONTHLY_DEDUCTION>},
    {K::Text, IDC_STATIC, kExtraTaxLabel, 217, 269, 89, 8, kShown, kFor<IDC_EXTRA_TAX>},

    {K::Edit, IDC_WAGES, "", 123, 62, 63, 14, kStop},
    {K::Edit, IDC_CORVISH_ALLOWANCE, "", 123, 82, 63, 14, kStop},
    {K::Edit, IDC_OFFICE_REMUNERATION, "", 123, 102, 63, 14, kStop},
    {K::Edit, IDC_GOVERNMENT_ALLOWANCE, "", 123, 239, 63, 14, kStop},
    {K::Edit, IDC_HOUSING_FUND, "", 123, 180, 63, 14, kStop},
    {K::Edit, IDC_SOCIAL_SECURITY, "", 123, 200, 63, 14, kStop},
    {K::Edit, IDC_COMMUNICATION_SUBSIDY, "", 123, 260, 63, 14, kStop},
    {K::Edit, IDC_DEPARTMENT_REMUNERATION, "", 123, 160, 63, 14, kStop},
    {K::Edit, IDC_SUBSIDY_PER_MONTH, "", 123, 121, 63, 14, kStop},
    {K::Edit, IDC_SUBSIDY_MONTHS, "", 123, 140, 63, 14, kStop},
    {K::PushButton, IDC_CALC_BEST, kCalculateButton, 218, 45, 50, 14, kStop},
    {K::PushButton, IDC_CALC_CUSTOM, kCalculateButton, 219, 177, 50, 14, kStop},
    {K::Edit, IDC_BEST_ANNUAL_INCOME, "", 245, 76, 63, 14, kStop},
    {K::Edit, IDC_BEST_MONTHLY_SALARY, "", 245, 118, 63, 14, kStop},
    {K::Edit, IDC_BEST_BONUS, "", 245, 97, 63, 14, kStop},
    {K::Edit, IDC_BEST_ANNUAL_TAX, "", 312, 76, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_ANNUAL_INCOME, "", 245, 207, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_MONTHLY_SALARY, "", 245, 244, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_BONUS, "", 245, 226, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_ANNUAL_TAX, "", 312, 207, 63, 14, kStop},
    {K::Edit, IDC_BEST_MONTHLY_TAX, "", 312, 119, 63, 14, kStop},
    {K::Edit, IDC_BEST_BONUS_TAX, "", 312, 97, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_MONTHLY_TAX, "", 312, 245, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_BONUS_TAX, "", 312, 226, 63, 14, kStop},
    {K::PushButton, IDC_CALC_NOTES, kCalculationNotesButton, 314, 45, 50, 14, kStop},
    {K::Text, IDC_HINT, kHint, 12, 45, 193, 8, kShown},
    {K::Edit, IDC_EXTRA_TAX, "", 312, 264, 63, 14, kStop},
    {K::Edit, IDC_BEST_ANNUAL_RATE, "", 380, 75, 63, 14, kHiddenStop},
    {K::Edit, IDC_BEST_MONTHLY_RATE, "", 380, 118, 63, 14, kStop},
    {K::Edit, IDC_BEST_BONUS_RATE, "", 380, 97, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_ANNUAL_RATE, "", 380, 207, 63, 14, kHiddenStop},
    {K::Edit, IDC_CUSTOM_MONTHLY_RATE, "", 380, 245, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_BONUS_RATE, "", 380, 226, 63, 14, kStop},
    {K::Edit, IDC_INSURANCE, "", 123, 219, 63, 14, kStop},
    {K::Edit, IDC_BEST_ANNUAL_DEDUCTION, "", 449, 75, 63, 14, kHiddenStop},
    {K::Edit, IDC_BEST_MONTHLY_DEDUCTION, "", 449, 118, 63, 14, kStop},
    {K::Edit, IDC_BEST_BONUS_DEDUCTION, "", 449, 97, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_ANNUAL_DEDUCTION, "", 449, 208, 63, 14, kHiddenStop},
    {K::Edit, IDC_CUSTOM_MONTHLY_DEDUCTION, "", 449, 246, 63, 14, kStop},
    {K::Edit, IDC_CUSTOM_BONUS_DEDUCTION, "", 449, 227, 63, 14, kStop},
};

// Each with its taskbar button of its own or none, and shown as it is made or by
// its modal run.
constexpr DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, kAboutCaption, "宋体", 9, 0, 0, 235, 55, false, false, kAboutControls},
    {IDD_PAYPLAN_DIALOG, kWindowTitle, "宋体", 12, 0, 0, 524, 291, true, true, kPayPlanControls},
};

// The single entry takes its text from kAboutCaption, which is also the caption of dialog 100, so
// rewording that constant changes both together. The string has a number of its own, 101 beside
// the dialog's 100; a further string needs a new constant in resource.h as well as a row here.
constexpr StringResource kStrings[] = {
    {IDS_ABOUTBOX, kAboutCaption},
};

// The number here is what ties the picture to its users: the About box's icon control names
// IDR_MAINFRAME in its last field, and the build tool export_icon passes the same constant to
// SaveIconResource. Renumbering it in resource.h carries all three along, but dropping this row
// would leave the other two naming an icon that is not in the table.
constexpr IconResource kIcons[] = {
    {IDR_MAINFRAME, kMainIcon},
};

// Filled by position, so the order has to stay dialogs, strings, icons, version block. The three
// tables must be defined above this line, and a row added to one of them needs no change here. The
// version block begins with the same macro twice, so its two version numbers cannot differ and a
// new version is set in version.h alone. Being constexpr, the whole is built at compile time and
// is ready before any code runs, static initialisers included.
constexpr ResourceScript kResources = {
    kDialogs,
    kStrings,
    kIcons,
    {TALVESK_VERSION_COMMAS, TALVESK_VERSION_COMMAS, "Talvesk  Microsoft 基础类应用程序", "Talvesk",
     "Talvesk.EXE", "Talvesk  应用程序"},
};

}  // namespace

// The way out of the unnamed namespace: the tables above have internal linkage, so other sources
// cannot name them and get them through this reference. It refers to an object with static
// storage, so it stays valid for the whole run, and the caller neither owns it nor can change it
// through the reference.
const ResourceScript& AfxProgramResources() { return kResources; }
