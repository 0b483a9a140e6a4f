/*
 * Runs a test's queued steps inside a dialog's own modal loop and gives them helpers to send input
 * and read windows. Run publishes its script in a file-wide pointer and starts a thread timer;
 * each tick comes back through Tick to Next, which tries one step. Keys, characters and clicks are
 * posted, so they take effect only after the step that sent them returns, and their results belong
 * in a later step.
 */
#include "tests/win32/harness.h"

#include <gtest/gtest.h>

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
  ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

namespace {
// The timer callback receives no script, so Tick finds it here; this allows one running script at
// a time.
Script* running = nullptr;
constexpr int kTickMs = 10;
constexpr int kWaitTicks = 4500;  // 45 s: a wait ends when its step is ready, so only a failing one waits this long

BOOL WINAPI RecordingHelpEngine(HWND owner, LPCSTR file, UINT command, ULONG_PTR data) {
  HelpRequests().push_back({owner, file ? file : "", command, data});
  return FALSE;  // as the engine does when it cannot start the help
}

void PostKey(UINT vk, bool alt) {
  const HWND target = FocusedWindow();
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // Bits 0-15 hold the repeat count, 16-23 the scan code, and bit 29 says Alt is down. The release
  // adds bits 30 and 31: with scan code 1, down is 0x00010001 and up is 0xC0010001.
  const LPARAM down = LPARAM(1 | scan << 16 | (alt ? 1u << 29 : 0));
  const LPARAM up = down | LPARAM(3u << 30);
  PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down);
  PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, vk, up);
}
}  // namespace

std::vector<HelpRequest>& HelpRequests() {
  static std::vector<HelpRequest> requests;
  return requests;
}

void RecordHelpRequests() { SetHelpEngine(&RecordingHelpEngine); }

Script& Script::Do(std::function<void()> step) {
  // Reporting true at once makes Next move on, so the step is not repeated on the next tick.
  steps_.push_back({"step", [step] {
                      step();
                      return true;
                    }});
  return *this;
}

Script& Script::WaitFor(std::string what, std::function<bool()> ready) {
  steps_.push_back({std::move(what), std::move(ready)});
  return *this;
}

int Script::Run(CDialog& dialog) {
  running = this;
  // With no window, the system picks the timer's id, which KillTimer needs later. DoModal's
  // message loop dispatches the ticks.
  const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &Script::Tick);
  const int result = dialog.DoModal();
  KillTimer(nullptr, timer);
  running = nullptr;
  EXPECT_EQ(next_, steps_.size()) << "the dialog ended before step " << next_ << " ("
                                  << (next_ < steps_.size() ? steps_[next_].what : "") << ")";
  return result;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD) {
  // A step may pump messages itself, for instance through a nested modal loop; running_ keeps a
  // tick arriving then from starting another step inside it.
  if (running && !running->running_) running->Next();
}

void Script::Next() {
  running_ = true;
  if (next_ < steps_.size()) {
    if (steps_[next_].run()) {
      ++next_;
      waited_ = 0;
    } else if (++waited_ > kWaitTicks) {
      ADD_FAILURE() << "timed out waiting for " << steps_[next_].what;
      // Skipping the remaining steps also satisfies Run's closing check, so the timeout isn't
      // reported again as an early end.
      next_ = steps_.size();
      EndAllDialogs();
    }
  } else if (!OpenDialogs().empty() && ++waited_ > kWaitTicks) {
    ADD_FAILURE() << "the script ended with windows still open";
    EndAllDialogs();
  }
  running_ = false;
}

std::vector<HWND> OpenDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        if (IsWindowVisible(window) && ClassOf(window) == L"#32770")
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  // Z order lists the top-most first: the innermost modal window.
  return {found.rbegin(), found.rend()};
}

void EndAllDialogs() {
  for (HWND window : OpenDialogs()) EndDialog(window, IDCANCEL);
}

HWND FocusedWindow() { return GetFocus(); }

int FocusedId() { return GetDlgCtrlID(GetFocus()); }

void PressKey(UINT vk) { PostKey(vk, false); }
void PressAltKey(UINT vk) { PostKey(vk, true); }

void PressF1() {
  constexpr UINT kKeyF1 = 0x004D;  // WM_KEYF1
  PostMessageW(FocusedWindow(), kKeyF1, 0, 0);
  PostKey(VK_F1, false);
}

void TypeText(const std::string& utf8) {
  const HWND target = FocusedWindow();
  for (wchar_t c : Widen(utf8)) PostMessageW(target, WM_CHAR, c, 1);
}

void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

std::string TextOf(HWND window) { return WindowText(window).str(); }

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

SeenBox ReadBox(HWND box) {
  SeenBox seen;
  seen.window = box;
  seen.caption = TextOf(box);
  seen.owner = GetWindow(box, GW_OWNER);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::wstring kind = ClassOf(child);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (kind == L"Button") {
      seen.buttons.push_back(TextOf(child));
    } else if (kind == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
      // Icons are tested before plain labels so that an icon control's text can't be taken for the
      // message.
      seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      seen.hasIcon = seen.icon != nullptr;
    } else if (kind == L"Static" && seen.text.empty()) {
      seen.text = TextOf(child);
    }
  }
  return seen;
}

HWND DialogOver(HWND owner) {
  for (HWND window : OpenDialogs())
    if (GetWindow(window, GW_OWNER) == owner) return window;
  return nullptr;
}

RECT RectInDialog(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // A null source means screen coordinates; the rectangle is passed as its two corner points.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT DialogUnitsToPixels(HWND dialog, int x, int y, int cx, int cy) {
  // The corner and the size each mapped (and rounded) by themselves, as the dialog
  // manager places a control.
  RECT corner{x, y, cx, cy};
  // The size travels in the right and bottom slots. At 6 pixels per 4 units, x=1 and cx=1 each
  // round from 1.5 to 2, giving a right edge of 4, where mapping x+cx=2 would give 3.
  MapDialogRect(dialog, &corner);
  return {corner.left, corner.top, corner.left + corner.right, corner.top + corner.bottom};
}
