// What the colour hook gives the screen, read back from it: the hint in red, the two
// annual taxes on red behind their characters only and only once they have text;
// and the icon the window gives for dragging.
#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/win32/window_fixture.h"

using namespace window_cases;

namespace {

// The pixels of a window as they are on the screen, 0x00RRGGBB, row by row.
struct Grab {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

Grab GrabWindow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  Grab grab;
  grab.width = rect.right - rect.left;
  grab.height = rect.bottom - rect.top;
  grab.pixels.resize(std::size_t(grab.width * grab.height));
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, grab.width, -grab.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ before = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, grab.width, grab.height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  std::memcpy(grab.pixels.data(), bits, grab.pixels.size() * 4);
  SelectObject(memory, before);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  for (auto& p : grab.pixels) p &= 0xFFFFFF;
  return grab;
}

constexpr std::uint32_t kPureRed = 0xFF0000;
bool Reddish(std::uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 110 && (p & 0xFF) < 110; }

// The columns of `grab` that hold a pure red pixel: first and one past the last.
std::pair<int, int> RedColumns(const Grab& grab) {
  int first = grab.width, last = -1;
  for (int y = 0; y < grab.height; ++y)
    for (int x = 0; x < grab.width; ++x)
      if (grab.at(x, y) == kPureRed) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last + 1};
}

// The width of a control's text in its own font.
int TextWidth(HWND control) {
  const std::wstring text = Widen(TextOf(control));
  const HDC dc = GetDC(control);
  const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  SelectObject(dc, before);
  ReleaseDC(control, dc);
  return size.cx;
}

int CountPixels(const Grab& grab, bool (*match)(std::uint32_t)) {
  int count = 0;
  for (std::uint32_t p : grab.pixels) count += match(p);
  return count;
}

using Colours = CalculatorWindow;

TEST_F(Colours, HintIsRedAndTheAnnualTaxesRedBehindTheirCharactersOnly) {
  Opened().Do([this] {
    EXPECT_GT(CountPixels(GrabWindow(Item(IDC_HINT)), Reddish), 100);
    // Before any text: no red at all.
    for (int id : {IDC_BEST_ANNUAL_TAX, IDC_CUSTOM_ANNUAL_TAX, IDC_BEST_ANNUAL_INCOME})
      EXPECT_EQ(CountPixels(GrabWindow(Item(id)), [](std::uint32_t p) { return p == kPureRed; }), 0) << id;
  });
  TypeInto(IDC_WAGES, "5000");
  Press(IDC_CALC_BEST).Do([this] {
    const HWND tax = Item(IDC_BEST_ANNUAL_TAX);
    ASSERT_EQ(TextOf(tax), "3275.00");
    const Grab grab = GrabWindow(tax);
    const auto [first, end] = RedColumns(grab);
    ASSERT_LT(first, end) << "no red behind 3275.00";
    // The red spans the characters (with the edit's small margins) and no more: the
    // rest of the field keeps the default white.
    EXPECT_LE(end - first, TextWidth(tax) + 2);
    EXPECT_GE(end - first, TextWidth(tax) - 2);
    EXPECT_EQ(grab.at(grab.width - 4, grab.height / 2), 0xFFFFFFu);
    EXPECT_EQ(CountPixels(GrabWindow(Item(IDC_CUSTOM_ANNUAL_TAX)), [](std::uint32_t p) { return p == kPureRed; }),
              0);
    EXPECT_EQ(CountPixels(GrabWindow(Item(IDC_BEST_ANNUAL_INCOME)), [](std::uint32_t p) { return p == kPureRed; }),
              0);
  });
  Press(IDC_CALC_CUSTOM).Do([this] {
    const HWND tax = Item(IDC_CUSTOM_ANNUAL_TAX);
    ASSERT_EQ(TextOf(tax), "3900.00");
    const auto [first, end] = RedColumns(GrabWindow(tax));
    ASSERT_LT(first, end) << "no red behind 3900.00";
    EXPECT_LE(end - first, TextWidth(tax) + 2);
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

TEST_F(Colours, TheWindowsIconIsItsDragIcon) {
  Opened().Do([this] {
    const auto big = reinterpret_cast<HICON>(SendMessageW(Window(), WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageW(Window(), WM_GETICON, ICON_SMALL, 0));
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(small, big);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(Window(), WM_QUERYDRAGICON, 0, 0)), big);
  });
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

}  // namespace
