// CWinApp: the one application object. The platform's start-up works out its names,
// calls InitInstance and ends the process when it returns, with ExitInstance's status.
#pragma once

#include "platform/message_map.h"
#include "platform/cstring.h"

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  // Registers this object as the application; exactly one may exist. Its name
  // (m_appName) is `appName`, or without one the executable's file name.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance() { return FALSE; }
  // Once InitInstance has returned: the process's exit status.
  virtual int ExitInstance() { return 0; }

  // Asks the help engine for `data` in the help file; shows the platform's message
  // when the engine fails (only Windows has one, so elsewhere it always fails).
  virtual void WinHelp(DWORD data, UINT command = HELP_CONTEXT);

  // The default handler of ID_HELP: context help for the active modal dialog,
  // HID_BASE_RESOURCE plus its template number.
  void OnHelp();

  HICON LoadIcon(UINT id) const;
  BOOL Enable3dControlsStatic() { return TRUE; }  // the look is always the platform's

  CString m_appName;       // the given name, else the executable's file name without its extension
  CString m_helpFilePath;  // the executable's path with its extension replaced by .HLP
  CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
const char* AfxGetAppName();
void AfxEnableControlContainer();  // no control on this platform needs hosting

// Start-up, before the first window (on Qt, once the application object exists):
// sets the look and the display scaling and takes the application's names from the
// executable's path. Each backend has its own.
void AfxWinInit();
// For AfxWinInit: gives the application object, when there is one, its names from
// the executable's path (m_appName, m_helpFilePath).
void SetAppNamesFromExecutable(const char* path);

// A message box owned by the active modal dialog and captioned with the application's
// name; `text` or the string `id` from the string table. Returns IDOK.
int AfxMessageBox(const char* text, UINT type = MB_OK);
int AfxMessageBox(UINT id, UINT type = MB_OK);

// The help engine: the system's WinHelpA on Windows; elsewhere there is none and it
// reports failure.
BOOL WinHelpA(CWnd* owner, const char* helpFile, UINT command, DWORD data);
