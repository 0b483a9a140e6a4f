#include "platform/progress_window.h"

#include <process.h>

#include <string_view>
#include <vector>

#include "platform/win32/win32_bridge.h"

#include <commctrl.h>

void ProgressReport::SetText(std::string text) {
  const std::lock_guard<std::mutex> hold(textLock_);
  text_ = std::move(text);
  textChanged_ = true;
}

bool ProgressReport::TakeText(std::string& text) {
  const std::lock_guard<std::mutex> hold(textLock_);
  if (!textChanged_) return false;
  text = text_;
  textChanged_ = false;
  return true;
}

namespace {

constexpr WORD kLineId = 100, kBarId = 101;
constexpr DWORD kRefreshMs = 100;
constexpr int kBarSteps = 1000;
constexpr UINT kMarqueeStepMs = 30;

// The window's controls in dialog units, as a dialog's resource would hold
// them: the line (two lines' room for a long file name), the bar, the button.
struct ControlRow {
  const wchar_t* windowClass;
  DWORD style;
  short x, y, width, height;
  WORD id;
};
constexpr short kWidth = 250, kHeight = 66;
const ControlRow kControls[] = {
    {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 7, 7, 236, 18, kLineId},
    {PROGRESS_CLASSW, PBS_MARQUEE, 7, 28, 236, 10, kBarId},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 193, 45, 50, 14, IDCANCEL},
};

// A dialog template in memory, in the layout of a dialog resource: DWORD-aligned
// records of 16-bit words.
class DialogTemplateWords {
 public:
  void Word(WORD word) { words_.push_back(word); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Text(std::wstring_view text) {
    for (const wchar_t c : text) Word(WORD(c));
    Word(0);
  }
  void Rectangle(short x, short y, short width, short height) {
    for (const short value : {x, y, width, height}) Word(WORD(value));
  }
  void AlignToDword() {
    if (words_.size() % 2) Word(0);
  }
  const DLGTEMPLATE* Template() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  std::vector<WORD> words_;
};

// The window in the font of the system's message boxes (and task dialogs),
// which has the user's language's glyphs.
DialogTemplateWords ProgressTemplate(const std::wstring& caption) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  std::wstring face = L"MS Shell Dlg";
  WORD points = 9;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) && metrics.lfMessageFont.lfFaceName[0]) {
    face = metrics.lfMessageFont.lfFaceName;
    const HDC screen = GetDC(nullptr);
    const int height = metrics.lfMessageFont.lfHeight;
    points = WORD(MulDiv(height < 0 ? -height : height, 72, GetDeviceCaps(screen, LOGPIXELSY)));
    ReleaseDC(nullptr, screen);
    if (points == 0) points = 9;
  }
  DialogTemplateWords words;
  words.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
  words.Dword(0);
  words.Word(WORD(std::size(kControls)));
  words.Rectangle(0, 0, kWidth, kHeight);
  words.Word(0);  // no menu
  words.Word(0);  // the dialog manager's own class
  words.Text(caption);
  words.Word(points);
  words.Text(face);
  for (const ControlRow& control : kControls) {
    words.AlignToDword();
    words.Dword(control.style | WS_CHILD | WS_VISIBLE);
    words.Dword(0);
    words.Rectangle(control.x, control.y, control.width, control.height);
    words.Word(control.id);
    words.Text(control.windowClass);
    words.Text(L"");
    words.Word(0);  // no creation data
  }
  return words;
}

class ProgressDialog {
 public:
  ProgressDialog(const ProgressTexts& texts, ProgressReport& report) : texts_(texts), report_(report) {
    const DialogTemplateWords words = ProgressTemplate(Widen(texts.caption ? texts.caption : ""));
    window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), words.Template(), nullptr, &Procedure,
                                         reinterpret_cast<LPARAM>(this));
    if (!window_) return;
    Refresh();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
  }
  ~ProgressDialog() {
    if (window_) DestroyWindow(window_);
  }
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  HWND window() const { return window_; }

  // Shows the task's line and how far it has come.
  void Refresh() {
    std::string text;
    if (report_.TakeText(text) && !report_.Cancelled()) SetDlgItemTextW(window_, kLineId, Widen(text).c_str());
    const double fraction = report_.Fraction();
    const bool measured = fraction >= 0 && fraction <= 1;
    const HWND bar = GetDlgItem(window_, kBarId);
    if (measured == marquee_) {
      // A marquee bar shows no position, and a measured one does not move by itself.
      const LONG_PTR style = GetWindowLongPtrW(bar, GWL_STYLE);
      SetWindowLongPtrW(bar, GWL_STYLE, measured ? style & ~LONG_PTR(PBS_MARQUEE) : style | PBS_MARQUEE);
      SendMessageW(bar, PBM_SETMARQUEE, !measured, kMarqueeStepMs);
      marquee_ = !measured;
    }
    if (measured) SendMessageW(bar, PBM_SETPOS, WPARAM(fraction * kBarSteps), 0);
  }

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrW(window, DWLP_USER, lParam);
      reinterpret_cast<ProgressDialog*>(lParam)->Start(window);
      return TRUE;  // the focus to the first tab stop, the button
    }
    auto* self = reinterpret_cast<ProgressDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    // Esc and the close box come as IDCANCEL, Enter as the default button's IDCANCEL (or IDOK).
    if (self && message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
      self->Cancel();
      return TRUE;
    }
    return FALSE;
  }

  void Start(HWND window) {
    window_ = window;
    SetDlgItemTextW(window, IDCANCEL, Widen(texts_.cancel ? texts_.cancel : "").c_str());
    const HWND bar = GetDlgItem(window, kBarId);
    SendMessageW(bar, PBM_SETRANGE32, 0, kBarSteps);
    SendMessageW(bar, PBM_SETMARQUEE, TRUE, kMarqueeStepMs);
  }

  void Cancel() {
    if (report_.Cancelled()) return;
    report_.Cancel();
    SetDlgItemTextW(window_, kLineId, Widen(texts_.cancelling ? texts_.cancelling : "").c_str());
    EnableWindow(GetDlgItem(window_, IDCANCEL), FALSE);
  }

  const ProgressTexts& texts_;
  ProgressReport& report_;
  HWND window_ = nullptr;
  bool marquee_ = true;
};

struct Task {
  const std::function<void(ProgressReport&)>* run;
  ProgressReport* report;
};

unsigned __stdcall RunTask(void* argument) {
  const Task& task = *static_cast<const Task*>(argument);
  (*task.run)(*task.report);
  return 0;
}

// Waits until `thread` has ended or `ms` have passed, meanwhile handling this
// thread's messages (those of `dialog`, when there is one, as the dialog
// manager does, which gives it its keys). True once the thread has ended.
bool AwaitHandlingMessages(HANDLE thread, DWORD ms, HWND dialog) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now >= end ? 0 : DWORD(end - now);
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &thread, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog && IsDialogMessageW(dialog, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

}  // namespace

bool RunWithProgressWindow(const ProgressTexts& texts, const std::function<void(ProgressReport&)>& task) {
  ProgressReport report;
  Task running{&task, &report};
  const auto thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &RunTask, &running, 0, nullptr));
  if (!thread) {
    task(report);
    return report.Cancelled();
  }
  if (!AwaitHandlingMessages(thread, kProgressWindowDelayMs, nullptr)) {
    ProgressDialog dialog(texts, report);
    while (!AwaitHandlingMessages(thread, kRefreshMs, dialog.window()))
      if (dialog.window()) dialog.Refresh();
  }
  CloseHandle(thread);
  return report.Cancelled();
}
