// The calculator window on a 150 % display (144 dots per inch): the program is
// aware of each monitor's scale, so Windows does not stretch its pixels; dialog
// units follow the font at that scale and every control keeps its place in them.
#include "tests/win32/window_fixture.h"

using namespace window_cases;

namespace {

using HighDpi = CalculatorWindow;

TEST_F(HighDpi, DialogUnitsFollowTheScaledFontAndEveryControlKeepsItsPlace) {
  Opened().Do([this] {
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using Awareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const auto context = reinterpret_cast<GetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<Awareness>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    ASSERT_TRUE(context && awareness);
    EXPECT_EQ(awareness(context()), DPI_AWARENESS_PER_MONITOR_AWARE);

    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
    ReleaseDC(nullptr, screen);

    // 12 points are 24 pixels here: base units of the font's own width and height.
    TEXTMETRICW metrics{};
    const HDC dc = GetDC(Window());
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Window(), WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, before);
    ReleaseDC(Window(), dc);
    const RECT unit = DialogUnitsToPixels(Window(), 0, 0, 4, 8);
    EXPECT_EQ(unit.right, 12);
    EXPECT_EQ(unit.bottom, metrics.tmHeight);
    EXPECT_GE(metrics.tmHeight, 24);

    for (const Expected& row : TemplateLayout(IDD_PAYPLAN_DIALOG)) {
      if (row.id == IDC_STATIC) continue;
      EXPECT_TRUE(SameRect(RectInDialog(Item(row.id)), DialogUnitsToPixels(Window(), row.x, row.y, row.cx, row.cy)))
          << row.id;
    }
    RECT client{};
    GetClientRect(Window(), &client);
    EXPECT_EQ(client.right, 524 * 12 / 4);
    // Scaling cuts off no label.
    EXPECT_EQ(ClippedLabels(Window()), std::vector<std::string>{});
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

}  // namespace
