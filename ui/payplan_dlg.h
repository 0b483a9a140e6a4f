// The calculator window: the month's pay items on the left, the best plan and a
// custom plan on the right, each under its own calculate button.
#pragma once

#include "resources/resource.h"
#include "core/custom_plan.h"
#include "platform/afxwin.h"

struct TaxBreakdown;

class CPayPlanDlg : public CDialog {
 public:
  // `memory` is the custom plan's memory of the run, which the window reads and
  // records into; it must outlive the window (the application object owns it).
  explicit CPayPlanDlg(CustomPlanMemory& memory, CWnd* parent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;  // Enter in a field must not close the window
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

  void OnSysCommand(UINT id, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnCalcBest();
  void OnCalcCustom();
  void OnCalcNotes();
  DECLARE_MESSAGE_MAP()

 private:
  double ReadAmount(int id) const;

  HICON m_hIcon;
  CustomPlanMemory& memory_;
  CStatic m_hint;

  // The bound result fields' texts.
  CString m_bestAnnualIncome, m_bestBonus, m_bestMonthlySalary;
  CString m_bestAnnualTax, m_bestBonusTax, m_bestMonthlyTax;
  CString m_bestAnnualRate, m_bestBonusRate, m_bestMonthlyRate;
  CString m_bestAnnualDeduction, m_bestBonusDeduction, m_bestMonthlyDeduction;
  CString m_customAnnualIncome, m_customBonus, m_customMonthlySalary;
  CString m_customAnnualTax, m_customBonusTax, m_customMonthlyTax;
  CString m_customAnnualRate, m_customBonusRate, m_customMonthlyRate;
  CString m_customAnnualDeduction, m_customBonusDeduction, m_customMonthlyDeduction;
  CString m_extraTax;

  struct Binding {
    int id;
    CString CPayPlanDlg::*text;
  };
  static const Binding kBindings[];

  // The texts of one plan's grid that its calculation sets.
  struct PlanGrid {
    CString CPayPlanDlg::*monthlySalary, CPayPlanDlg::*bonus;
    CString CPayPlanDlg::*monthlyTax, CPayPlanDlg::*annualTax, CPayPlanDlg::*bonusTax;
    CString CPayPlanDlg::*annualRate, CPayPlanDlg::*annualDeduction;
    CString CPayPlanDlg::*monthlyRate, CPayPlanDlg::*monthlyDeduction;
    CString CPayPlanDlg::*bonusRate, CPayPlanDlg::*bonusDeduction;
  };
  static const PlanGrid kBestGrid;
  static const PlanGrid kCustomGrid;
  // Writes a split of `annual` and its taxes into a grid's texts.
  void ShowPlan(const PlanGrid& grid, const SplitPlan& split, const TaxBreakdown& tax, double annual);
};
