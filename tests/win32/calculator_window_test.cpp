// The calculator window and the About box under the Win32 dialog manager, as a user
// meets them: layout from the real controls, focus and keys, both calculate buttons,
// the messages, the notes, the system menu and the About box, F1, the colours and a
// renamed executable's caption.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/shared/calculator_window_cases.h"
#include "tests/win32/harness.h"
#include "ui/payplan_dlg.h"

using namespace window_cases;

TestApp app;

namespace {

constexpr int kHiddenFields[] = {IDC_BEST_ANNUAL_RATE, IDC_BEST_ANNUAL_DEDUCTION, IDC_CUSTOM_ANNUAL_RATE,
                                 IDC_CUSTOM_ANNUAL_DEDUCTION};
bool IsHidden(int id) {
  for (int hidden : kHiddenFields)
    if (hidden == id) return true;
  return false;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string KindOf(HWND control) {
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

TEST_F(CalculatorWindow, DialogUnitsComeFromTheSongFontAndTheWindowIsCentred) {
  Opened().Do([this] {
    const RECT unit = DialogUnitsToPixels(Window(), 0, 0, 4, 8);
    EXPECT_EQ(unit.right, 8);
    EXPECT_EQ(unit.bottom, 16);
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.right, 1048);
    EXPECT_EQ(client.bottom, 582);

    RECT area{}, frame{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(Window(), &frame);
    EXPECT_LE(std::abs((frame.left - area.left) - (area.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - area.top) - (area.bottom - frame.bottom)), 1);
    EXPECT_GE(frame.left, area.left);
    EXPECT_GE(frame.top, area.top);
    EXPECT_EQ(TextOf(Window()), "Talvesk");
    const LONG style = GetWindowLongW(Window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(GetWindowLongW(Window(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

TEST_F(CalculatorWindow, EveryControlHasItsKindTextAndPlace) {
  Opened().Do([this] {
    int children = 0;
    for (HWND child = GetWindow(Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, int(std::size(kLayout)));
    for (const Expected& row : kLayout) {
      const RECT expected = DialogUnitsToPixels(Window(), row.x, row.y, row.cx, row.cy);
      HWND found = nullptr;
      for (HWND child = GetWindow(Window(), GW_CHILD); child && !found; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgCtrlID(child) == row.id && (row.id != IDC_STATIC || (TextOf(child) == row.text &&
                                                                       SameRect(RectInDialog(child), expected))))
          found = child;
      ASSERT_NE(found, nullptr) << row.kind << " " << row.id << " " << row.text;
      EXPECT_EQ(KindOf(found), row.kind) << row.id << " " << row.text;
      EXPECT_EQ(TextOf(found), row.text) << row.id;
      EXPECT_TRUE(SameRect(RectInDialog(found), expected)) << row.id << " " << row.text;
      EXPECT_EQ(bool(IsWindowVisible(found)), !IsHidden(row.id)) << row.id;
      if (std::strcmp(row.kind, "edit") == 0) {
        const LONG style = GetWindowLongW(found, GWL_STYLE);
        EXPECT_TRUE(style & WS_TABSTOP) << row.id;
        EXPECT_TRUE(style & ES_AUTOHSCROLL) << row.id;
        EXPECT_FALSE(style & (ES_READONLY | ES_MULTILINE | ES_NUMBER | ES_PASSWORD)) << row.id;
        EXPECT_GE(SendMessageW(found, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << row.id;
      }
    }
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

TEST_F(CalculatorWindow, OpensEmptyWithTheFocusOnWagesAndTabFollowsTheTemplate) {
  Opened().Do([this] {
    EXPECT_EQ(FocusedId(), IDC_WAGES);
    for (const Expected& row : kLayout) {
      if (std::strcmp(row.kind, "edit") == 0) {
        EXPECT_EQ(Field(row.id), "") << row.id;
      }
    }
  });
  std::vector<int> visited;
  for (std::size_t i = 0; i < std::size(kTabOrder); ++i)
    script.Do([] { PressKey(VK_TAB); }).Do([&visited] { visited.push_back(FocusedId()); });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
  // Round once and back to the first field.
  std::vector<int> expected(std::begin(kTabOrder) + 1, std::end(kTabOrder));
  expected.push_back(IDC_WAGES);
  EXPECT_EQ(visited, expected);
}

TEST_F(CalculatorWindow, EnterInAFieldLeavesTheWindowOpen) {
  Opened();
  for (int id : kTabOrder) {
    script.Do([this, id] {
      if (ClassOf(Item(id)) != L"Edit") return;
      SetFocus(Item(id));
      PressKey(VK_RETURN);
    });
  }
  script.Do([this] {
    EXPECT_TRUE(IsWindowVisible(Window()));
    EXPECT_EQ(DialogOver(Window()), nullptr);
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

TEST_F(CalculatorWindow, BestPlanThenTheFirstCustomPlan) {
  Opened();
  TypeInto(IDC_WAGES, "5000");
  Press(IDC_CALC_BEST).Do([this] {
    ExpectGrid(kBestGridIds, kWages5000Best);
    EXPECT_EQ(Field(IDC_CUSTOM_ANNUAL_INCOME), "60000.00");
    EXPECT_EQ(Field(IDC_CUSTOM_ANNUAL_TAX), "");
  });
  Press(IDC_CALC_CUSTOM).Do([this] {
    ExpectGrid(kCustomGridIds, kWages5000FirstCustom);
    EXPECT_EQ(Field(IDC_WAGES), "5000");
    for (int id : kHiddenFields) EXPECT_FALSE(IsWindowVisible(Item(id))) << id;
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
  EXPECT_EQ(memory.monthly, 5000.0);
  EXPECT_EQ(memory.bonus, 0.0);
}

TEST_F(CalculatorWindow, BothRejections) {
  Opened();
  // Nothing typed: the message, then the plan of zeros.
  Press(IDC_CALC_BEST, kInputWrong).Do([this] {
    EXPECT_EQ(Field(IDC_BEST_ANNUAL_INCOME), "0.00");
    EXPECT_EQ(Field(IDC_BEST_ANNUAL_TAX), "0.00");
  });
  TypeInto(IDC_WAGES, "5000");
  Press(IDC_CALC_BEST);
  Press(IDC_CALC_CUSTOM);
  TypeInto(IDC_CUSTOM_MONTHLY_SALARY, "5001");
  // A salary beyond the annual income with the bonus unchanged: refused, nothing moves.
  Press(IDC_CALC_CUSTOM, kSplitWrong).Do([this] {
    EXPECT_EQ(Field(IDC_CUSTOM_MONTHLY_SALARY), "5001");
    EXPECT_EQ(Field(IDC_CUSTOM_ANNUAL_TAX), "3900.00");
    EXPECT_EQ(Field(IDC_EXTRA_TAX), "625.00");
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
  EXPECT_EQ(memory.monthly, 5000.0);
  EXPECT_EQ(memory.bonus, 0.0);
}

TEST_F(CalculatorWindow, CalculationNotes) {
  Opened();
  Press(IDC_CALC_NOTES, kNotes);
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

TEST_F(CalculatorWindow, SystemMenuEndsWithAboutAndOpensTheAboutBox) {
  Opened().Do([this] {
    const HMENU menu = GetSystemMenu(Window(), FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), UINT(IDM_ABOUTBOX));
    wchar_t text[64] = {};
    GetMenuStringW(menu, UINT(count - 1), text, 64, MF_BYPOSITION);
    EXPECT_EQ(Narrow(text).str(), kAboutEntry);
    MENUITEMINFOW separator{};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(menu, UINT(count - 2), TRUE, &separator);
    EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
  });
  TypeInto(IDC_WAGES, "5000");
  // Alt+Space opens the menu; Up from its first entry wraps to the last.
  script.Do([] { PressAltKey(VK_SPACE); })
      .Do([] {
        PressKey(VK_UP);
        PressKey(VK_RETURN);
      })
      .WaitFor("the About box", [this] { return DialogOver(Window()) != nullptr; })
      .Do([this] {
        const HWND about = DialogOver(Window());
        EXPECT_EQ(TextOf(about), kAboutEntry);
        const HWND ok = GetDlgItem(about, IDOK);
        EXPECT_EQ(TextOf(ok), "确定");
        EXPECT_EQ(GetWindowLongW(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
        bool label = false, icon = false;
        for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
          if (TextOf(child) == "Talvesk 1.0 版") label = GetWindowLongW(child, GWL_STYLE) & SS_NOPREFIX;
          if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            ICONINFO info{};
            const auto shown = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            if (shown && GetIconInfo(shown, &info)) {
              BITMAP bitmap{};
              GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
              icon = bitmap.bmWidth == 32 && bitmap.bmHeight == 32;
              DeleteObject(info.hbmColor);
              DeleteObject(info.hbmMask);
            }
          }
        }
        EXPECT_TRUE(label);
        EXPECT_TRUE(icon);
        // Centred over the calculator window.
        RECT over{}, under{};
        GetWindowRect(about, &over);
        GetWindowRect(Window(), &under);
        EXPECT_LE(std::abs((over.left + over.right) - (under.left + under.right)), 2);
        EXPECT_LE(std::abs((over.top + over.bottom) - (under.top + under.bottom)), 2);
        PressKey(VK_RETURN);
      })
      .WaitFor("the About box to close", [this] { return DialogOver(Window()) == nullptr; })
      .Do([this] { EXPECT_EQ(Field(IDC_WAGES), "5000"); });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

TEST_F(CalculatorWindow, F1AsksForHelpInBothWindowsAndReportsTheFailure) {
  auto helpFailed = [this](const char* where) {
    script.WaitFor(std::string("the help message over ") + where,
                   [] { return !OpenDialogs().empty() && ReadBox(OpenDialogs().back()).text == kHelpFailed; })
        .Do([] {
          const SeenBox seen = ReadBox(OpenDialogs().back());
          EXPECT_EQ(seen.caption, app.m_appName.str());
          EXPECT_TRUE(seen.hasIcon);
          EXPECT_EQ(seen.icon, LoadIconW(nullptr, IDI_EXCLAMATION));
          PostMessageW(seen.window, WM_COMMAND, IDOK, 0);
        });
  };
  Opened().Do([] { PressF1(); });
  helpFailed("the calculator window");
  script.WaitFor("the calculator window again", [this] { return DialogOver(Window()) == nullptr; })
      .Do([this] { PostMessageW(Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0); })
      .WaitFor("the About box", [this] { return DialogOver(Window()) != nullptr; })
      .Do([] { PressF1(); });
  helpFailed("the About box");
  script.Do([] { PressKey(VK_ESCAPE); })
      .WaitFor("the About box to close", [this] { return DialogOver(Window()) == nullptr; });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);

  const std::string helpFile = app.m_helpFilePath.str();
  EXPECT_EQ(helpFile.substr(helpFile.size() - 4), ".HLP");
  ASSERT_EQ(HelpRequests().size(), 2u);
  EXPECT_EQ(HelpRequests()[0].data, 0x20066u);
  EXPECT_EQ(HelpRequests()[1].data, 0x20064u);
  for (const HelpRequest& request : HelpRequests()) {
    EXPECT_EQ(request.command, UINT(HELP_CONTEXT));
    EXPECT_EQ(request.file, helpFile);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  AfxWinInit();
  RecordHelpRequests();
  return RUN_ALL_TESTS();
}
