// Looks at another program's windows from beside it, on the same Wine desktop, for the
// real-window check (real_window_check.sh drives the keyboard from the X side):
//   window_probe window CAPTION   waits for the visible top-level window CAPTION and
//                                 prints its caption, styles and title bar (height and
//                                 centre on the desktop)
//   window_probe glyphs CAPTION TEXT   compares the label TEXT of that window on the
//                                 screen with the same text drawn here in the window's
//                                 font, and prints the share of equal pixels
//   window_probe menu             waits for an open popup menu
//   window_probe gone CAPTION     waits until no window CAPTION is left
// Exit status 0 on success, 1 when the awaited thing did not come within 10 s.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/win32_bridge.h"

#include <shellapi.h>

namespace {

template <class Found>
bool Await(Found found) {
  for (int i = 0; i < 200; ++i) {
    if (found()) return true;
    Sleep(50);
  }
  return false;
}

HWND TopLevel(const std::wstring& caption) {
  const HWND window = FindWindowW(nullptr, caption.c_str());
  return window && IsWindowVisible(window) ? window : nullptr;
}

int ShowWindowFacts(const std::wstring& caption) {
  HWND window = nullptr;
  if (!Await([&] { return (window = TopLevel(caption)) != nullptr; })) return 1;
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  TITLEBARINFO bar{};
  bar.cbSize = sizeof bar;
  GetTitleBarInfo(window, &bar);
  std::printf("caption=%s\ncaption-style=%d\nsystem-menu=%d\ntitle-bar-height=%ld\ntitle-bar-centre=%ld %ld\n",
              WindowText(window).GetString(), (style & WS_CAPTION) == WS_CAPTION, (style & WS_SYSMENU) != 0,
              bar.rcTitleBar.bottom - bar.rcTitleBar.top, (bar.rcTitleBar.left + bar.rcTitleBar.right) / 2,
              (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2);
  return 0;
}

int CompareGlyphs(const std::wstring& caption, const std::string& text) {
  HWND window = nullptr;
  if (!Await([&] { return (window = TopLevel(caption)) != nullptr; })) return 1;
  HWND label = nullptr;
  for (HWND child = GetWindow(window, GW_CHILD); child && !label; child = GetWindow(child, GW_HWNDNEXT))
    if (WindowText(child).str() == text) label = child;
  if (!label) return 1;
  RECT rect{};
  GetWindowRect(label, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;

  // The same text in the window's font: 12 points of the template's face.
  const HDC screen = GetDC(nullptr);
  const int pixels = -MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72);
  const HFONT font = CreateFontW(pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 Widen("宋体").c_str());
  auto draw = [&](bool fromScreen) {
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    if (fromScreen) {
      BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    } else {
      RECT area{0, 0, width, height};
      FillRect(memory, &area, GetSysColorBrush(COLOR_3DFACE));
      SelectObject(memory, font);
      SetBkColor(memory, GetSysColor(COLOR_3DFACE));
      SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
      const std::wstring wide = Widen(text);
      DrawTextW(memory, wide.c_str(), int(wide.size()), &area, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK);
    }
    GdiFlush();
    std::vector<std::uint32_t> copy(static_cast<std::uint32_t*>(bits), static_cast<std::uint32_t*>(bits) + width * height);
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    for (auto& p : copy) p &= 0xFFFFFF;
    return copy;
  };
  const std::vector<std::uint32_t> shown = draw(true), expected = draw(false);
  int same = 0, ink = 0;
  const std::uint32_t face = GetSysColor(COLOR_3DFACE);
  const std::uint32_t faceRgb = (face & 0xFF) << 16 | (face & 0xFF00) | (face >> 16 & 0xFF);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    same += shown[i] == expected[i];
    ink += expected[i] != faceRgb;
  }
  // Glyphs the font lacks would be drawn alike on both sides, so count them too.
  const HDC measure = CreateCompatibleDC(screen);
  SelectObject(measure, font);
  const std::wstring wide = Widen(text);
  std::vector<WORD> glyphs(wide.size());
  GetGlyphIndicesW(measure, wide.c_str(), int(wide.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  int missing = 0;
  for (WORD glyph : glyphs) missing += glyph == 0xFFFF;
  DeleteDC(measure);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  std::printf("same-pixels=%d of %zu\nink-pixels=%d\nmissing-glyphs=%d\n", same, shown.size(), ink, missing);
  return 0;
}

HWND OpenMenu() {
  HWND menu = nullptr;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32768" && IsWindowVisible(window)) {
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&menu));
  return menu;
}

// Menus belong to the process that made them (under Wine their entries cannot be
// read from outside), so only the open menu window itself is awaited.
int AwaitMenu() {
  if (!Await([] { return OpenMenu() != nullptr; })) return 1;
  std::printf("menu=open\n");
  return 0;
}

}  // namespace

int main() {
  // The arguments as the system has them in UTF-16 (the narrow ones are ANSI).
  int argc = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> argv;
  for (int i = 0; i < argc; ++i) argv.push_back(Narrow(wide[i]).str());
  LocalFree(wide);
  const std::string command = argc > 1 ? argv[1] : "";
  const std::wstring caption = argc > 2 ? Widen(argv[2]) : L"";
  if (command == "window" && argc == 3) return ShowWindowFacts(caption);
  if (command == "glyphs" && argc == 4) return CompareGlyphs(caption, argv[3]);
  if (command == "menu" && argc == 2) return AwaitMenu();
  if (command == "gone" && argc == 3) return Await([&] { return FindWindowW(nullptr, caption.c_str()) == nullptr; }) ? 0 : 1;
  std::fprintf(stderr, "usage: window_probe window|glyphs|menu|gone ...\n");
  return 2;
}
