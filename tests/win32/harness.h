// Drives the program's real windows under the Win32 dialog manager, in the test's
// own thread: a script of steps runs inside the modal loops, one step each time the
// loop is idle (a thread timer fires only when no other message is waiting), so
// every key and click a step posts has been handled before the next step looks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/afxwin.h"
#include "platform/win32/help_engine.h"
#include "platform/win32/win32_bridge.h"

// The application object of the tests: routes F1 as the program does.
class TestApp : public CWinApp {
 public:
  DECLARE_MESSAGE_MAP()
};

// What reached the help engine, which reports failure as it does without a help file.
struct HelpRequest {
  HWND owner;
  std::string file;
  UINT command;
  ULONG_PTR data;
};
std::vector<HelpRequest>& HelpRequests();
// Puts the recorder in place of the system's help engine (for the whole run).
void RecordHelpRequests();

class Script {
 public:
  // A step that runs once.
  Script& Do(std::function<void()> step);
  // A step that waits until `ready` holds (checked on each idle tick, up to 45 s).
  Script& WaitFor(std::string what, std::function<bool()> ready);
  // Runs `dialog` modally with the steps inside its loop and returns DoModal's
  // result. When a wait times out, or the steps end with windows still open, the
  // test fails and every window of the thread is ended.
  int Run(CDialog& dialog);

 private:
  struct Step {
    std::string what;
    std::function<bool()> run;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Next();
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int waited_ = 0;
  bool running_ = false;
};

// The thread's visible top-level windows of the dialog class (dialogs and message
// boxes), the innermost last.
std::vector<HWND> OpenDialogs();
// Ends every open dialog and message box of the thread.
void EndAllDialogs();

HWND FocusedWindow();
int FocusedId();
// Keys, posted to the focused window as the keyboard would deliver them.
void PressKey(UINT vk);
void PressAltKey(UINT vk);  // with Alt held, as a system key
// F1 as the keyboard delivers it: the system's input processing posts WM_KEYF1
// (which the default window procedure turns into WM_HELP) before the key itself.
void PressF1();
void TypeText(const std::string& utf8);
// A click on a button, posted to it.
void Click(HWND button);

// What a message box shows.
struct SeenBox {
  HWND window = nullptr;
  std::string caption;
  std::string text;
  bool hasIcon = false;
  HICON icon = nullptr;
  std::vector<std::string> buttons;
  HWND owner = nullptr;
};
SeenBox ReadBox(HWND box);
// The message box (or other dialog) open over `owner`, or null.
HWND DialogOver(HWND owner);

std::string TextOf(HWND window);
std::wstring ClassOf(HWND window);
// A control's rectangle in its dialog's client coordinates.
RECT RectInDialog(HWND control);
// A template rectangle in dialog units, in the dialog's pixels.
RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy);
