// The part of the application object that is the same on every platform (its run
// once the toolkit is up, its icons), and F1's way to the help engine: the active
// dialog's context in the application's help file, and the message when the engine
// cannot show it.
#include "platform/winapp.h"

#include "platform/app_names.h"
#include "platform/backend.h"
#include "platform/modal_runs.h"
#include "platform/platform_strings.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp(const char* appName) : m_appName(appName) { theApp = this; }

CWinApp::~CWinApp() {
  if (theApp == this) theApp = nullptr;
}

CWinApp* AfxGetApp() { return theApp; }

const char* AfxGetAppName() { return theApp ? theApp->m_appName.GetString() : ""; }

void AfxEnableControlContainer() {}

HICON CWinApp::LoadIcon(UINT id) const { return LoadIconResource(id); }

int RunApplication() {
  AfxWinInit();
  CWinApp* app = AfxGetApp();
  if (!app) return 0;
  app->InitInstance();
  return app->ExitInstance();
}

void SetAppNamesFromExecutable(const char* path) {
  if (!theApp) return;
  if (theApp->m_appName.IsEmpty()) theApp->m_appName = AppNameFromPath(path);
  theApp->m_helpFilePath = HelpFileFromPath(path);
}

void CWinApp::OnHelp() {
  if (const ModalRun* run = ActiveModalRun()) WinHelp(HID_BASE_RESOURCE + run->templateId, HELP_CONTEXT);
}

void CWinApp::WinHelp(DWORD data, UINT command) {
  const ModalRun* run = ActiveModalRun();
  if (!WinHelpA(run ? run->window : nullptr, m_helpFilePath, command, data))
    AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_ICONEXCLAMATION);
}
