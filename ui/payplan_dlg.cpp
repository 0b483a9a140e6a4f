/*
 * Runs the calculator window: two commands turn the amounts in its fields into a split between
 * monthly salary and bonus, tax it with ComputeTax and show it through ShowPlan. Inputs are read
 * straight from the controls, while results pass through m_best, m_custom and m_extraTax, which
 * kBindings ties to their fields. Both commands keep one order: compute, load the fields into the
 * texts with UpdateData(TRUE), change the texts, write them back with UpdateData(FALSE). The
 * custom command also measures itself against the best plan's tax field and records its accepted
 * split in memory_.
 */
#include "ui/payplan_dlg.h"

#include <optional>

#include "amount_text/amount_text.h"
#include "core/best_split.h"
#include "core/tax_schedule.h"
#include "resources/entry_fields.h"
#include "texts/messages.h"
#include "ui/about_dlg.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

}  // namespace

// The result fields in binding order, each with its text.
const CPayPlanDlg::Binding CPayPlanDlg::kBindings[] = {
    {IDC_BEST_ANNUAL_INCOME, &CPayPlanDlg::m_best, &PlanTexts::annualIncome},
    {IDC_BEST_BONUS, &CPayPlanDlg::m_best, &PlanTexts::bonus},
    {IDC_BEST_MONTHLY_SALARY, &CPayPlanDlg::m_best, &PlanTexts::monthlySalary},
    {IDC_BEST_ANNUAL_TAX, &CPayPlanDlg::m_best, &PlanTexts::annualTax},
    {IDC_BEST_BONUS_TAX, &CPayPlanDlg::m_best, &PlanTexts::bonusTax},
    {IDC_BEST_MONTHLY_TAX, &CPayPlanDlg::m_best, &PlanTexts::monthlyTax},
    {IDC_CUSTOM_ANNUAL_TAX, &CPayPlanDlg::m_custom, &PlanTexts::annualTax},
    {IDC_CUSTOM_BONUS_TAX, &CPayPlanDlg::m_custom, &PlanTexts::bonusTax},
    {IDC_CUSTOM_MONTHLY_TAX, &CPayPlanDlg::m_custom, &PlanTexts::monthlyTax},
    {IDC_CUSTOM_ANNUAL_INCOME, &CPayPlanDlg::m_custom, &PlanTexts::annualIncome},
    {IDC_CUSTOM_BONUS, &CPayPlanDlg::m_custom, &PlanTexts::bonus},
    {IDC_CUSTOM_MONTHLY_SALARY, &CPayPlanDlg::m_custom, &PlanTexts::monthlySalary},
    {IDC_BEST_ANNUAL_RATE, &CPayPlanDlg::m_best, &PlanTexts::annualRate},
    {IDC_CUSTOM_ANNUAL_RATE, &CPayPlanDlg::m_custom, &PlanTexts::annualRate},
    {IDC_CUSTOM_BONUS_RATE, &CPayPlanDlg::m_custom, &PlanTexts::bonusRate},
    {IDC_BEST_MONTHLY_RATE, &CPayPlanDlg::m_best, &PlanTexts::monthlyRate},
    {IDC_CUSTOM_MONTHLY_RATE, &CPayPlanDlg::m_custom, &PlanTexts::monthlyRate},
    {IDC_BEST_BONUS_RATE, &CPayPlanDlg::m_best, &PlanTexts::bonusRate},
    {IDC_EXTRA_TAX, nullptr, nullptr},
    {IDC_BEST_BONUS_DEDUCTION, &CPayPlanDlg::m_best, &PlanTexts::bonusDeduction},
    {IDC_CUSTOM_BONUS_DEDUCTION, &CPayPlanDlg::m_custom, &PlanTexts::bonusDeduction},
    {IDC_BEST_MONTHLY_DEDUCTION, &CPayPlanDlg::m_best, &PlanTexts::monthlyDeduction},
    {IDC_CUSTOM_MONTHLY_DEDUCTION, &CPayPlanDlg::m_custom, &PlanTexts::monthlyDeduction},
    {IDC_BEST_ANNUAL_DEDUCTION, &CPayPlanDlg::m_best, &PlanTexts::annualDeduction},
    {IDC_CUSTOM_ANNUAL_DEDUCTION, &CPayPlanDlg::m_custom, &PlanTexts::annualDeduction},
};

// Follows the two member pointers in turn: the row of IDC_BEST_BONUS leads to m_best.bonus, while
// IDC_EXTRA_TAX, whose pointers are null, leads to m_extraTax. It returns a reference because
// DDX_Text also writes into the text when loading.
CString& CPayPlanDlg::BoundText(const Binding& binding) {
  return binding.plan ? (this->*binding.plan).*binding.text : m_extraTax;
}

BEGIN_MESSAGE_MAP(CPayPlanDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDC_CALC_BEST, &CPayPlanDlg::OnCalcBest)
  ON_BN_CLICKED(IDC_CALC_CUSTOM, &CPayPlanDlg::OnCalcCustom)
  ON_BN_CLICKED(IDC_CALC_NOTES, &CPayPlanDlg::OnCalcNotes)
END_MESSAGE_MAP()

CPayPlanDlg::CPayPlanDlg(CustomPlanMemory& memory, CWnd* parent)
    : CDialog(IDD_PAYPLAN_DIALOG, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)), memory_(memory) {}

// UpdateData calls this in both directions, and each call moves the whole table, so a text that is
// out of date would overwrite what its field shows.
void CPayPlanDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_HINT, m_hint);
  for (const Binding& binding : kBindings) DDX_Text(dx, binding.id, BoundText(binding));
}

BOOL CPayPlanDlg::OnInitDialog() {
  // The base class runs the first data exchange here, which attaches m_hint to its control.
  CDialog::OnInitDialog();

  // "About" at the end of the system menu.
  if (CMenu* menu = GetSystemMenu(FALSE)) {
    CString about;
    about.LoadString(IDS_ABOUTBOX);
    // With no string loaded, the menu gets neither the entry nor a separator left hanging at its
    // end.
    if (!about.IsEmpty()) {
      menu->AppendMenu(MF_SEPARATOR);
      menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
  }

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  return TRUE;
}

void CPayPlanDlg::OnOK() {}

HBRUSH CPayPlanDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
  if (kind == CTLCOLOR_STATIC && control == &m_hint) dc->SetTextColor(kRed);
  // Zero stands for a missing control, so the id tests below need no null check of their own.
  const int id = control ? control->GetDlgCtrlID() : 0;
  if (id == IDC_BEST_ANNUAL_TAX) dc->SetBkColor(kRed);
  if (id == IDC_CUSTOM_ANNUAL_TAX) dc->SetBkColor(kRed);
  // The default brush: only the cells behind the characters turn red.
  return brush;
}

void CPayPlanDlg::OnSysCommand(UINT id, LPARAM lParam) {
  // Windows uses the low four bits of a system command's id internally, so they are masked off
  // before comparing.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg about;
    about.DoModal();
  } else {
    CDialog::OnSysCommand(id, lParam);
  }
}

void CPayPlanDlg::OnPaint() {
  if (!IsIconic()) {
    // The base class does its own painting, so this returns before a CPaintDC is made for the same
    // message.
    CDialog::OnPaint();
    return;
  }
  // Minimised: the icon in the middle of the client area.
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  CRect rect;
  GetClientRect(&rect);
  // Adding 1 rounds an odd gap up: a client area 37 wide with a 32 wide icon gives (37 - 32 + 1) /
  // 2 = 3.
  const int x = (rect.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (rect.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CPayPlanDlg::OnQueryDragIcon() { return m_hIcon; }

// Asks the control itself rather than a bound text, so it sees the latest typing without an
// UpdateData(TRUE) first.
double CPayPlanDlg::ReadAmount(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return ParseAmount(text.str());
}

void CPayPlanDlg::OnCalcBest() {
  // Starts at zero, so an item without a row in kPayItemTable adds no stray value to the income.
  PayItems items{};
  for (const PayItem& row : kPayItemTable) items.*row.item = ReadAmount(EntryFieldOf(row.item));
  const double annual = AnnualTaxableIncome(items);

  SplitPlan split{0, 0};
  if (annual <= 0) MessageBox(kInputWrongMessage);  // then the plan of a zero split
  else split = PlanBestSplit(annual);
  const TaxBreakdown tax = ComputeTax(split.monthly, split.bonus);

  // Loads what was typed since the last exchange, the custom salary and bonus included; otherwise
  // UpdateData(FALSE) below would put older texts over it.
  UpdateData(TRUE);
  ShowPlan(m_best, split, tax, annual);
  m_best.annualIncome = FormatAmount(annual);
  m_custom.annualIncome = m_best.annualIncome;  // a custom plan starts from the same income
  UpdateData(FALSE);
}

void CPayPlanDlg::OnCalcCustom() {
  const double annual = ReadAmount(IDC_CUSTOM_ANNUAL_INCOME);
  const std::optional<SplitPlan> split = ReconcileCustomPlan(
      annual, ReadAmount(IDC_CUSTOM_MONTHLY_SALARY), ReadAmount(IDC_CUSTOM_BONUS), memory_);
  if (!split) {
    MessageBox(kSplitWrongMessage);  // and nothing changes, the memory included
    return;
  }
  const TaxBreakdown tax = ComputeTax(split->monthly, split->bonus);
  // Recorded only once the split has been accepted, so a refused entry never becomes the
  // remembered plan.
  RecordCustomPlan(memory_, *split);

  UpdateData(TRUE);
  // ShowPlan leaves annualIncome alone, so the custom income goes back to its field as it was
  // typed.
  ShowPlan(m_custom, *split, tax, annual);
  // Against the best plan's annual tax as it stands in its field, typed or computed.
  m_extraTax = FormatAmount(tax.annualTax - ParseAmount(m_best.annualTax.str()));
  UpdateData(FALSE);
}

void CPayPlanDlg::OnCalcNotes() { MessageBox(kCalculationNotes); }
