// The fixture of the calculator window tests under the Win32 dialog manager: a fresh
// window with a memory of its own, a script that drives it, and the steps a user
// takes (typing into a field, pressing a button and answering its message box).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shared/calculator_window_cases.h"
#include "tests/win32/harness.h"
#include "ui/payplan_dlg.h"

extern TestApp app;


inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string KindOf(HWND control) {
  const std::wstring name = ClassOf(control);
  const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  if (name == L"Edit") return "edit";
  if (name == L"Static") return "label";
  if (name == L"Button") return type == BS_GROUPBOX ? "group" : "button";
  return "other";
}

// A fresh calculator window with a memory of its own (a first custom plan of the run).
class CalculatorWindow : public ::testing::Test {
 protected:
  void SetUp() override { HelpRequests().clear(); }
  HWND Window() const { return dlg.GetSafeHwnd(); }
  HWND Item(int id) const { return GetDlgItem(Window(), id); }
  std::string Field(int id) const { return TextOf(Item(id)); }

  // The window is up and idle.
  Script& Opened() {
    return script.WaitFor("the calculator window", [this] { return Window() && IsWindowVisible(Window()); });
  }
  // Types `text` into field `id` over whatever it held, as a user who selects all first.
  Script& TypeInto(int id, std::string text) {
    return script.Do([this, id, text] {
      SetFocus(Item(id));
      SendMessageW(Item(id), EM_SETSEL, 0, -1);
      TypeText(text);
    });
  }
  // Presses a button; when `box` is given, expects that message box over the window,
  // with no icon and one button, and closes it.
  Script& Press(int id, const char* box = nullptr) {
    script.Do([this, id] { Click(Item(id)); });
    if (!box) return script.Do([this] { EXPECT_EQ(DialogOver(Window()), nullptr) << "an unexpected message box"; });
    std::string expected = box;
    return script.WaitFor("the message box", [this] { return DialogOver(Window()) != nullptr; })
        .Do([this, expected] {
          const SeenBox seen = ReadBox(DialogOver(Window()));
          EXPECT_EQ(seen.text, expected);
          EXPECT_EQ(seen.caption, app.m_appName.str());
          EXPECT_FALSE(seen.hasIcon);
          EXPECT_EQ(seen.buttons.size(), 1u);
          EXPECT_EQ(seen.owner, Window());
          PostMessageW(seen.window, WM_COMMAND, IDOK, 0);
        })
        .WaitFor("the message box to close", [this] { return DialogOver(Window()) == nullptr; });
  }
  template <std::size_t N>
  void ExpectGrid(const int (&ids)[N], const char* const (&texts)[N]) {
    for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(Field(ids[i]), texts[i]) << "field " << ids[i];
  }
  Script& CloseWithEsc() {
    return script.Do([] { PressKey(VK_ESCAPE); });
  }

  CustomPlanMemory memory{};
  CPayPlanDlg dlg{memory};
  Script script;
};


// The labels of `window` whose text is wider than the label, so that it is cut off.
inline std::vector<std::string> ClippedLabels(HWND window) {
  std::vector<std::string> clipped;
  const HDC dc = GetDC(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) != L"Static" || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
    const std::wstring text = Widen(TextOf(child));
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, before);
    RECT client{};
    GetClientRect(child, &client);
    if (size.cx > client.right) clipped.push_back(TextOf(child));
  }
  ReleaseDC(window, dc);
  return clipped;
}
