// The calculator window: the month's pay items on the left, the best plan and a
// custom plan on the right, each under its own calculate button.
#pragma once

#include "core/custom_plan.h"
#include "platform/afxwin.h"
#include "resources/resource.h"
#include "ui/plan_texts.h"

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

  // The 25 bound result fields' texts: the two plans' grids and the extra tax.
  PlanTexts m_best, m_custom;
  CString m_extraTax;

  // One bound field: its control and its text, a text of one plan's grid or, with
  // no plan, the extra tax.
  struct Binding {
    int id;
    PlanTexts CPayPlanDlg::*plan;
    CString PlanTexts::*text;
  };
  static const Binding kBindings[];
  CString& BoundText(const Binding& binding);
};
