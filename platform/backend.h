// Internal to the platform: what a backend provides, the checklist for writing one.
//
// The framework's public headers (winapp.h, dialog.h, wnd.h, cstring.h, win_types.h)
// declare everything the program uses; the sources in this folder define what is the
// same everywhere, and a backend (platform/qt/, platform/win32/, platform/web/, the
// only folders that include a toolkit) defines the rest: the functions declared here
// and the members listed after them. A backend that builds and draws its windows
// itself, as Qt's and the web page's do, takes the part marked (drawn) from
// drawn_backend.h and drawn_backend.cpp; on Windows the system has those parts.
//
// Nothing here may fail unless it says so, and a null window, owner or text is
// allowed wherever one is taken.
#pragma once

#include <memory>

#include "platform/cstring.h"
#include "platform/win_types.h"

class CDC;
class CDialog;
class CWnd;
struct DialogTemplate;

// ---- Functions every backend defines ----

// The whole text a window shows (a caption, a label, an edit's contents, a button's
// text); empty for no window.
CString WindowText(HWND window);
// Sets it; nothing for no window.
void SetWindowTextUtf8(HWND window, const char* text);

// A modal message box over `owner` with an OK button, the icon that `type` asks for
// (MB_ICONEXCLAMATION, else none), `text` and `caption` as given, each of CR, LF,
// CR LF and LF CR one line break, as the system's box shows them on Windows. Returns
// IDOK once the user has closed it.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// The program's icon `id` (CWinApp::LoadIcon's), loaded once and kept for the
// process; nullptr when there is no such icon.
HICON LoadIconResource(UINT id);

// One modal run of a CDialog: the window built from its template, its modal loop,
// and the little that the common CDialog asks of it. The backend's window derives
// from this class (from DrawnDialogWindow on a drawn backend); named DialogWindow,
// it may reach CDialog's private members as CDialog's friend.
class ModalWindow {
 public:
  virtual ~ModalWindow() = default;  // the window goes, if it has not gone already

  // From OnInitDialog on, the dialog stands for the window and a plain object for
  // each control (or for those asked for, see UnattachedControl). Runs OnInitDialog,
  // focusing the first tab stop when it returns TRUE; shows the window centred, frame
  // included, over its owner (else in the primary screen's work area) and inside the
  // work area; and runs the modal loop until End. Returns End's result, or -1 when
  // the system could not make the window. Called once.
  virtual int Run() = 0;
  // Ends the modal loop: Run returns `result`. Nothing before the window is made or
  // once it has gone.
  virtual void End(int result) = 0;
  // The window of control `id` while no object stands for it, for GetDlgItem to
  // attach one to; nullptr when there is no such control, or when every control got
  // its object as the window was built.
  virtual HWND UnattachedControl(int id) = 0;
  // CDialog::OnCtlColor's default: sets the platform's colours for a control of
  // `kind` (CTLCOLOR_STATIC, CTLCOLOR_EDIT) into `dc` and returns the platform's
  // brush for the rest of the control; nullptr before the window is made. `control`
  // may be null.
  virtual HBRUSH DefaultColours(CDC* dc, CWnd* control, UINT kind) = 0;
};

// Makes the window for a run of `dialog` from `dialogTemplate`, over `owner` (may be
// null), not shown yet. Cannot fail: a window that the system cannot make fails Run.
std::unique_ptr<ModalWindow> OpenModalWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, CWnd* owner);

// ---- What the common part gives a backend ----

// What every entry point does once its toolkit is up: AfxWinInit, then the
// application object's InitInstance, when there is an application object. Returns
// the process's exit status: the application object's ExitInstance, else 0.
int RunApplication();
// Also SetAppNamesFromExecutable (winapp.h), for AfxWinInit.

// ---- Declared elsewhere, defined by every backend ----
//
// (drawn): drawn_backend.cpp has it for a backend that builds and draws its windows
// itself; a backend on a system that has these (Windows) defines them with the
// system's calls.
//
// Start-up (winapp.h):
//   AfxWinInit()               what the toolkit needs before the first window (the
//                              look, the display's scaling, its own texts in the
//                              program's language), then SetAppNamesFromExecutable
//                              with the executable's path. Called once.
//   main, or WinMain           brings the toolkit up and returns RunApplication();
//                              the program takes no command line.
//   WinHelpA(...)              (drawn) FALSE when the help engine cannot show the
//                              help, or there is none.
// CString (cstring.h):
//   LoadString(id)             (drawn) FALSE, and the text empty, when neither the
//                              program nor the platform has string `id`.
// CWnd (wnd.h); each does nothing, or gives nothing, without a window:
//   GetSystemMenu(revert)      (drawn) nullptr for a window without one.
//   SetIcon(icon, bigIcon)     the title bar's icon (a toolkit with one icon a
//                              window takes either); returns the icon before, or
//                              `icon` where the toolkit does not tell.
//   IsIconic()                 TRUE only while the window is minimised.
//   GetClientRect(rect)        the inside of the window, from 0, 0.
//   SendMessage(...)           (drawn) through the window's own procedure where the
//                              system has one, else straight to the message maps;
//                              0 when nothing handled it.
//   OnSysCommand(id, lParam)   SC_CLOSE ends in OnClose; SC_MOVE moves the window
//                              by the pointer or the keys, where windows move.
//   OnClose()                  closes a window that is no dialog (a dialog's ends in
//                              IDCANCEL instead, in dialog.cpp).
// CMenu (wnd.h):
//   AppendMenu(...)            FALSE for no menu; once the menu has closed, the
//                              chosen item's command goes to the window as
//                              WM_SYSCOMMAND.
// CDC (wnd.h); m_hDC is one the backend gave, never null:
//   SetTextColor, SetBkColor   (drawn) return the colour before.
//   GetTextColor, GetBkColor   (drawn)
//   DrawIcon(x, y, icon)       FALSE where there is nothing to draw on (outside a
//                              paint, or on a backend whose windows paint themselves)
//                              or no icon.
// CPaintDC (wnd.h); for a window that paints now (in its WM_PAINT):
//   struct PaintState, CPaintDC(window), ~CPaintDC()
// GetSystemMetrics(index)      (drawn) SM_CXICON, SM_CYICON: the size the icons are
//                              drawn at; on Windows user32's own.
// The handles' records (win_types.h declares them): HWND__, HMENU__ and HICON__, and
// HBRUSH__ and HDC__ (drawn); on Windows the system's.
// The backend's CMakeLists.txt: adds its sources to `platform`, makes the entry point
// a library `platform_main`, and links the toolkit privately.
//
// ---- Only one backend provides ----
//
// - The windows of TalveskBatch.exe, the Win32 backend's alone; the others define
//   none, as nothing built for them plans a list in a window of its own:
//   - CFileDialog (file_dialog.h), the file chooser, the system's common dialog:
//     to open (a staff list) and Save As (plans whose list's folder takes none),
//     each opening in the user's Documents, or where Windows remembers the
//     program's last choice;
//   - RunWithProgressWindow (progress_window.h), the progress window: a task on
//     a thread of its own, a bar, a line and 取消;
//   - CTaskDialog (task_dialog.h), the common controls' task dialog, a message
//     box where the system has none;
//   - OpenWithShell and ShowInFolder (shell_open.h): a file opened as Explorer
//     opens it, and Explorer on its folder with it selected.
// - The help engine: only on Windows is there one (the system's WinHelpA);
//   SetHelpEngine (win32/help_engine.h) puts another in its place.
// - Widen and Narrow (win32/win32_bridge.h): UTF-8 to the system's UTF-16 and back,
//   at the one place the Win32 backend converts.
// - Qt's main refuses to start without a desktop, saying so in both languages, with
//   status 1. Beyond the contract it shows a caller a window's widget and text, a
//   control's id, a dialog's widgets in template order and the dialog units
//   (qt/qt_bridge.h, qt/dialog_window.h).
// - The web page's main tells the page when the run is over (DomEnded, web/dom.h).
//   Its modal loops wait through Asyncify, so a function that never waits but calls
//   through a pointer is named in web/not_waiting.txt, which keeps it as it is.
