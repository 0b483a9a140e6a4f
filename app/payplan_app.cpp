#include "app/payplan_app.h"

#include "ui/payplan_dlg.h"

BEGIN_MESSAGE_MAP(CPayPlanApp, CWinApp)
  ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

// The one application object, started by the platform.
CPayPlanApp theApp;

BOOL CPayPlanApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControlsStatic();

  CPayPlanDlg dlg(m_customPlanMemory);
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;

  // The window has closed: end the program rather than run a message loop.
  return FALSE;
}
