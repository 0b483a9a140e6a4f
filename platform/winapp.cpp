// The part of the application object that is the same on every platform, and F1's
// way to the help engine: the active dialog's context in the application's help
// file, and the message when the engine cannot show it.
#include "platform/winapp.h"

#include "platform/dialog.h"
#include "platform/platform_strings.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp() { theApp = this; }

CWinApp::~CWinApp() {
  if (theApp == this) theApp = nullptr;
}

CWinApp* AfxGetApp() { return theApp; }

const char* AfxGetAppName() { return theApp ? theApp->m_appName.GetString() : ""; }

void AfxEnableControlContainer() {}

int AfxMessageBox(UINT id, UINT type) {
  CString text;
  text.LoadString(id);
  return AfxMessageBox(text, type);
}

void CWinApp::OnHelp() {
  if (CDialog* dialog = CDialog::ActiveModal()) WinHelp(HID_BASE_RESOURCE + dialog->GetTemplateId(), HELP_CONTEXT);
}

void CWinApp::WinHelp(DWORD data, UINT command) {
  if (!WinHelpA(CDialog::ActiveModal(), m_helpFilePath, command, data))
    AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_ICONEXCLAMATION);
}
