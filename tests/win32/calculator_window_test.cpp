// The calculator window and the About box under the Win32 dialog manager, as a user
// meets them: layout from the real controls, focus and keys, both calculate buttons,
// the messages, the notes, the system menu and the About box, F1.
#include <cstring>
#include <vector>

#include "tests/win32/window_fixture.h"

using namespace window_cases;

namespace {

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
    const std::vector<Expected> layout = TemplateLayout(IDD_PAYPLAN_DIALOG);
    EXPECT_EQ(children, int(layout.size()));
    for (const Expected& row : layout) {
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
      EXPECT_EQ(bool(IsWindowVisible(found)), !IsHiddenField(row.id)) << row.id;
      if (std::strcmp(row.kind, "edit") == 0) {
        const LONG style = GetWindowLongW(found, GWL_STYLE);
        EXPECT_TRUE(style & WS_TABSTOP) << row.id;
        EXPECT_TRUE(style & ES_AUTOHSCROLL) << row.id;
        EXPECT_FALSE(style & (ES_READONLY | ES_MULTILINE | ES_NUMBER | ES_PASSWORD)) << row.id;
        EXPECT_GE(SendMessageW(found, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE) << row.id;
      }
    }
    // Every label holds its whole text (a static text control wraps what is too
    // long for it, and a label one line high then loses its end).
    EXPECT_EQ(ClippedLabels(Window()), std::vector<std::string>{});
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

TEST_F(CalculatorWindow, OpensEmptyWithTheFocusOnWagesAndTabFollowsTheTemplate) {
  Opened().Do([this] {
    EXPECT_EQ(FocusedId(), IDC_WAGES);
    for (const Expected& row : TemplateLayout(IDD_PAYPLAN_DIALOG)) {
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

namespace {

// The copy's own run of the check below: its message boxes carry its name.
TEST_F(CalculatorWindow, ARenamedExecutableRenamesTheCaption) {
  if (app.m_appName.str() == "Renamed") {
    Opened().Do([this] { EXPECT_EQ(TextOf(Window()), "Talvesk"); });
    Press(IDC_CALC_NOTES, kNotes);  // checks the caption is the application's name
    CloseWithEsc();
    EXPECT_EQ(script.Run(dlg), IDCANCEL);
    return;
  }
  EXPECT_EQ(app.m_appName.str(), "win32_window_test");
  wchar_t self[MAX_PATH] = {}, folder[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  GetTempPathW(MAX_PATH, folder);
  const std::wstring dir = std::wstring(folder) + L"talvesk-renamed-" + std::to_wstring(GetCurrentProcessId());
  const std::wstring copy = dir + L"\\Renamed.exe";
  CreateDirectoryW(dir.c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(self, copy.c_str(), FALSE));
  std::wstring command = L"\"" + copy + L"\" --gtest_filter=CalculatorWindow.ARenamedExecutableRenamesTheCaption";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                             &process));
  WaitForSingleObject(process.hProcess, 60000);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  DeleteFileW(copy.c_str());
  RemoveDirectoryW(dir.c_str());
  EXPECT_EQ(status, 0u) << "the renamed copy's check failed (its output is above)";
}

}  // namespace

namespace {

// Every character of every text in both windows has a glyph in the font the
// control draws with: the Song face the template asks for is there, or replaced
// by one that covers the program's Chinese.
void ExpectEveryGlyph(HWND window) {
  const HDC dc = GetDC(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring text = Widen(TextOf(child));
    // An icon control's text names its picture (the icon resource's number); it draws none.
    if (text.empty() || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
    std::vector<WORD> glyphs(text.size());
    ASSERT_NE(GetGlyphIndicesW(dc, text.c_str(), int(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
              GDI_ERROR);
    for (std::size_t i = 0; i < text.size(); ++i)
      EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for U+" << std::hex << int(text[i]) << " in " << TextOf(child);
    SelectObject(dc, before);
  }
  ReleaseDC(window, dc);
}

TEST_F(CalculatorWindow, EveryTextHasItsGlyphsInBothWindows) {
  Opened().Do([this] {
    ExpectEveryGlyph(Window());
    PostMessageW(Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
  });
  script.WaitFor("the About box", [this] { return DialogOver(Window()) != nullptr; })
      .Do([this] {
        ExpectEveryGlyph(DialogOver(Window()));
        PressKey(VK_ESCAPE);
      })
      .WaitFor("the About box to close", [this] { return DialogOver(Window()) == nullptr; });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

}  // namespace

namespace {

// Shift as held down for the keys posted next (the dialog manager reads the thread's
// key state), or released again.
void HoldShift(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  keys[VK_LSHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

TEST_F(CalculatorWindow, ShiftTabGoesBackThroughTheTemplateOrder) {
  std::vector<int> visited;
  Opened();
  for (std::size_t i = 0; i < std::size(kTabOrder); ++i)
    script.Do([] {
          HoldShift(true);
          PressKey(VK_TAB);
        })
        .Do([&visited] {
          HoldShift(false);
          visited.push_back(FocusedId());
        });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
  std::vector<int> expected(std::rbegin(kTabOrder), std::rend(kTabOrder));
  EXPECT_EQ(visited, expected);
}

// Enter or the space bar on a button reached as Tab reaches it (the dialog manager
// then makes it the default button) presses it.
class FocusedButton : public CalculatorWindow, public ::testing::WithParamInterface<UINT> {};

TEST_P(FocusedButton, PressesIt) {
  Opened().Do([this] {
    SendMessageW(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_CALC_NOTES)), TRUE);
    PressKey(GetParam());
  });
  script.WaitFor("the notes", [this] { return DialogOver(Window()) != nullptr; }).Do([this] {
    EXPECT_EQ(ReadBox(DialogOver(Window())).text, kNotes);
    PostMessageW(DialogOver(Window()), WM_COMMAND, IDOK, 0);
  });
  script.WaitFor("the notes to close", [this] { return DialogOver(Window()) == nullptr; });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, FocusedButton, ::testing::Values(UINT(VK_RETURN), UINT(VK_SPACE)));

// Esc, Alt+F4, the caption's close button and the system menu's Close (both
// SC_CLOSE) end the window as Cancel, with no prompt.
struct WayToClose {
  const char* name;
  void (*close)(HWND window);
};
const WayToClose kWaysToClose[] = {
    {"Esc", [](HWND) { PressKey(VK_ESCAPE); }},
    {"AltF4", [](HWND) { PressAltKey(VK_F4); }},
    {"CloseCommand", [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

class Closing : public CalculatorWindow, public ::testing::WithParamInterface<WayToClose> {};

TEST_P(Closing, EndsTheWindowAsCancel) {
  Opened();
  TypeInto(IDC_WAGES, "5000").Do([this] { GetParam().close(Window()); });
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

std::string WayName(const ::testing::TestParamInfo<WayToClose>& way) { return way.param.name; }

INSTANTIATE_TEST_SUITE_P(Ways, Closing, ::testing::ValuesIn(kWaysToClose), WayName);

}  // namespace

namespace {

// A field's text reaches the amount reader as the same UTF-8 bytes as on Linux, so
// only ASCII can be part of a figure; what the reader takes and what it refuses.
struct TypedWages {
  const char* name;
  const char* typed;
  const char* box;     // the best plan's message, or nullptr
  const char* annual;  // the annual income it shows
};
const TypedWages kTypedWages[] = {
    {"LeadingBlanks", "  5000", nullptr, "60000.00"},
    {"YuanAfterTheFigure", "5000元", nullptr, "60000.00"},
    {"FullWidthDigits", "５０００", kInputWrong, "0.00"},
    {"Letters", "abc", kInputWrong, "0.00"},
    {"ThousandsGroups", "5,000", nullptr, "60000.00"},
    {"CommaStartingNoGroup", "1,23", nullptr, "12.00"},
    {"ExponentBeyondTheRange", "1e400", nullptr, "1.#J"},
};

class Wages : public CalculatorWindow, public ::testing::WithParamInterface<TypedWages> {};

TEST_P(Wages, ReadAsOnEveryPlatform) {
  Opened();
  TypeInto(IDC_WAGES, GetParam().typed);
  Press(IDC_CALC_BEST, GetParam().box).Do([this] {
    EXPECT_EQ(Field(IDC_BEST_ANNUAL_INCOME), GetParam().annual);
    EXPECT_EQ(Field(IDC_WAGES), GetParam().typed);
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

std::string TypedName(const ::testing::TestParamInfo<TypedWages>& typed) { return typed.param.name; }

INSTANTIATE_TEST_SUITE_P(Typed, Wages, ::testing::ValuesIn(kTypedWages), TypedName);

// Forty thousand digits pasted from the clipboard into the custom bonus, beyond the
// 30000 characters an edit control takes by default: the edit takes them all (no
// length limit) and the plan refuses them as on Linux. (Wine's edit control grows
// slow with long texts, a hundred thousand characters take it 20 s, so the run stays
// at this length.)
TEST_F(CalculatorWindow, FortyThousandPastedDigitsReachTheCustomPlan) {
  const std::wstring nines(40'000, L'9');
  Opened();
  TypeInto(IDC_WAGES, "5000");
  Press(IDC_CALC_BEST);
  Press(IDC_CALC_CUSTOM);
  script.Do([this, &nines] {
    ASSERT_TRUE(OpenClipboard(Window()));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (nines.size() + 1) * sizeof(wchar_t));
    std::memcpy(GlobalLock(block), nines.c_str(), (nines.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    SetFocus(Item(IDC_CUSTOM_BONUS));
    SendMessageW(Item(IDC_CUSTOM_BONUS), EM_SETSEL, 0, -1);
    PostMessageW(Item(IDC_CUSTOM_BONUS), WM_PASTE, 0, 0);
  });
  script.Do([this] { EXPECT_EQ(GetWindowTextLengthW(Item(IDC_CUSTOM_BONUS)), 40'000); });
  // A bonus beyond the annual income with the salary unchanged: refused.
  Press(IDC_CALC_CUSTOM, kSplitWrong).Do([this] {
    EXPECT_EQ(Field(IDC_CUSTOM_MONTHLY_SALARY), "5000.00");
    EXPECT_EQ(Field(IDC_EXTRA_TAX), "625.00");
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

}  // namespace
