// Looks at another program's windows from beside it, on the same Wine desktop, for the
// Wine tests that drive the keyboard and mouse from the X side (the real-window check,
// the packages' install test, the screenshot comparison):
//   window_probe wait CAPTION SECONDS [--active]   waits up to SECONDS for a visible
//                                 window CAPTION (with --active: the active one, which
//                                 keys go to) and prints its rectangle on the screen,
//                                 "LEFT TOP WIDTH HEIGHT"
//   window_probe grab CAPTION OUT.ppm   writes that window as it is on the screen, title
//                                 bar and frame included, as a binary PPM image, and
//                                 prints where its client area lies in it
//   window_probe window CAPTION   waits for the visible top-level window CAPTION and
//                                 prints its caption, styles and title bar (height and
//                                 centre on the desktop)
//   window_probe glyphs CAPTION TEXT   compares the label TEXT of that window on the
//                                 screen with the same text drawn here in the window's
//                                 font, and prints the share of equal pixels
//   window_probe page CAPTION SECONDS TEXT   waits up to SECONDS for the visible
//                                 window CAPTION to show the page of a wizard that has
//                                 a control showing exactly TEXT, and prints one
//                                 line for each of its visible controls that shows a
//                                 text or a picture, in window order: "CLASS STATE
//                                 TEXT", STATE "[x]" or "[ ]" for a check box, "bitmap"
//                                 or "icon" for a picture (with no text), "off" for a
//                                 disabled control, else "-"; line breaks as "\n"
//                                 (a progress bar: "msctls_progress32 marquee" while
//                                 it moves without measuring, else "… AT/RANGE")
//   window_probe box CAPTION SECONDS   waits up to SECONDS for the visible window
//                                 CAPTION to show a button (a message box, whole)
//                                 and prints its controls as page does
//   window_probe where CAPTION SECONDS TEXT   waits as page does and prints the
//                                 centre of the control showing TEXT on the screen,
//                                 "X Y", for a click on it
//   window_probe launch COMMAND   starts the command line COMMAND as Explorer starts
//                                 a menu entry's command (CreateProcessW, the line
//                                 as it is), and does not wait for it
//   window_probe hold FILE [CAPTION]   opens FILE shared with no one (as Excel holds
//                                 a list it has open), prints "held", and keeps it so
//                                 until a window CAPTION has come and gone (without
//                                 CAPTION: until the probe's standard input ends)
//   window_probe menu             waits for an open popup menu
//   window_probe gone CAPTION     waits until no window CAPTION is left
// Exit status 0 on success, 1 when the awaited thing did not come within its time
// (10 s unless told) or the image cannot be written, 2 on a wrong command line.
// A window-system program, not a console one: a console window of its own would take
// the activation from the window it waits for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/win32_bridge.h"

#include <commctrl.h>

namespace {

template <class Found>
bool Await(Found found, int seconds = 45) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (found()) return true;
    Sleep(50);
  }
  return false;
}

int AwaitWindow(const std::wstring& caption, int seconds, bool active) {
  RECT r{};
  const bool found = Await(
      [&] {
        const HWND window = FindWindowW(nullptr, caption.c_str());
        return window && IsWindowVisible(window) && (!active || GetForegroundWindow() == window) &&
               GetWindowRect(window, &r);
      },
      seconds);
  if (!found) {
    std::printf("window_probe: no visible%s window with that caption\n", active ? " active" : "");
    return 1;
  }
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}

// What `paint` draws into a memory context of width x height, top row first, each
// pixel 0x00RRGGBB.
template <class Paint>
std::vector<std::uint32_t> PaintedPixels(int width, int height, Paint paint) {
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ before = SelectObject(memory, bitmap);
  paint(memory, screen);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + std::size_t(width) * std::size_t(height));
  SelectObject(memory, before);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  for (auto& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// The screen's pixels under `rect`.
std::vector<std::uint32_t> ScreenPixels(const RECT& rect) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  return PaintedPixels(width, height, [&](HDC memory, HDC screen) {
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  });
}

int GrabWindow(const std::wstring& caption, const std::wstring& path) {
  const HWND window = FindWindowW(nullptr, caption.c_str());
  RECT frame, client;
  POINT origin{0, 0};
  if (!window || !GetWindowRect(window, &frame) || !GetClientRect(window, &client) ||
      !ClientToScreen(window, &origin)) {
    std::fprintf(stderr, "window_probe: no such window\n");
    return 1;
  }
  std::vector<unsigned char> rgb;
  for (const std::uint32_t p : ScreenPixels(frame))
    rgb.insert(rgb.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
  FILE* out = _wfopen(path.c_str(), L"wb");
  bool written = out != nullptr;
  if (out) {
    std::fprintf(out, "P6\n%ld %ld\n255\n", frame.right - frame.left, frame.bottom - frame.top);
    written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    written = std::fclose(out) == 0 && written;
  }
  if (!written) {
    std::fprintf(stderr, "window_probe: cannot write the image\n");
    return 1;
  }
  std::printf("%ld %ld %ld %ld\n", origin.x - frame.left, origin.y - frame.top, client.right, client.bottom);
  return 0;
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
  const std::vector<std::uint32_t> shown = ScreenPixels(rect);
  const std::vector<std::uint32_t> expected = PaintedPixels(width, height, [&](HDC memory, HDC) {
    RECT area{0, 0, width, height};
    FillRect(memory, &area, GetSysColorBrush(COLOR_3DFACE));
    SelectObject(memory, font);
    SetBkColor(memory, GetSysColor(COLOR_3DFACE));
    SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
    const std::wstring wide = Widen(text);
    DrawTextW(memory, wide.c_str(), int(wide.size()), &area, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK);
  });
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

// Asked of the control itself: another program's edit keeps what it holds to itself.
std::wstring ControlText(HWND control) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
  std::wstring text(std::size_t(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(control, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(std::size_t(copied));
  return text;
}

// The visible controls of `window` at any depth, parents before their children.
void VisibleControls(HWND window, std::vector<HWND>* out) {
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    out->push_back(child);
    VisibleControls(child, out);
  }
}

// A progress bar's line: whether it measures, and how far.
std::string ProgressBarState(HWND bar) {
  if (GetWindowLongW(bar, GWL_STYLE) & PBS_MARQUEE) return "marquee";
  const auto at = SendMessageW(bar, PBM_GETPOS, 0, 0), range = SendMessageW(bar, PBM_GETRANGE, FALSE, 0);
  return std::to_string(at) + "/" + std::to_string(range);
}

// Waits up to `seconds` for the visible window `caption` to have a visible control
// that is `ready` (given the control and its class), then prints its controls as
// the page command does.
template <class Ready>
int ShowControls(const std::wstring& caption, int seconds, Ready ready) {
  std::vector<HWND> controls;
  const bool found = Await(
      [&] {
        controls.clear();
        if (const HWND window = TopLevel(caption)) VisibleControls(window, &controls);
        for (HWND control : controls) {
          wchar_t name[64] = L"";
          GetClassNameW(control, name, 64);
          if (ready(control, std::wstring(name))) return true;
        }
        return false;
      },
      seconds);
  if (!found) {
    std::printf("window_probe: no visible window with that caption showing what was awaited\n");
    return 1;
  }
  for (HWND control : controls) {
    wchar_t name[64] = L"";
    GetClassNameW(control, name, 64);
    const std::wstring kind = name;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const bool checkBox = _wcsicmp(name, L"Button") == 0 &&
                          ((style & BS_TYPEMASK) == BS_CHECKBOX || (style & BS_TYPEMASK) == BS_AUTOCHECKBOX);
    // A picture's text is only the number of its resource.
    const bool label = _wcsicmp(name, L"Static") == 0;
    const bool bitmap = label && (style & SS_TYPEMASK) == SS_BITMAP, icon = label && (style & SS_TYPEMASK) == SS_ICON;
    if (_wcsicmp(name, PROGRESS_CLASSW) == 0) {
      std::printf("%s %s\n", Narrow(kind).GetString(), ProgressBarState(control).c_str());
      continue;
    }
    std::wstring shown = bitmap || icon ? L"" : ControlText(control);
    if (shown.empty() && !bitmap && !icon) continue;
    for (std::size_t at; (at = shown.find_first_of(L"\r\n")) != std::wstring::npos;)
      shown.replace(at, shown.compare(at, 2, L"\r\n") == 0 ? 2 : 1, L"\\n");
    const char* state = checkBox ? (SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "[x]" : "[ ]")
                        : bitmap ? "bitmap"
                        : icon   ? "icon"
                        : IsWindowEnabled(control) ? "-"
                                                   : "off";
    std::printf("%s %s %s\n", Narrow(kind).GetString(), state, Narrow(shown).GetString());
  }
  return 0;
}

int ShowPage(const std::wstring& caption, int seconds, const std::wstring& text) {
  return ShowControls(caption, seconds,
                      [&](HWND control, const std::wstring&) { return ControlText(control) == text; });
}

int ShowWhere(const std::wstring& caption, int seconds, const std::wstring& text) {
  HWND shown = nullptr;
  const bool found = Await(
      [&] {
        std::vector<HWND> controls;
        if (const HWND window = TopLevel(caption)) VisibleControls(window, &controls);
        for (HWND control : controls)
          if (ControlText(control) == text) shown = control;
        return shown != nullptr;
      },
      seconds);
  RECT rect{};
  if (!found || !GetWindowRect(shown, &rect)) {
    std::printf("window_probe: no visible control showing that text\n");
    return 1;
  }
  std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  return 0;
}

int Launch(const std::wstring& command) {
  std::wstring line = command;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::printf("window_probe: cannot start that command\n");
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

// A message box is whole once its button is there.
int ShowBox(const std::wstring& caption, int seconds) {
  return ShowControls(caption, seconds,
                      [](HWND, const std::wstring& kind) { return _wcsicmp(kind.c_str(), L"Button") == 0; });
}

// With no caption, until the probe's standard input ends.
int HoldFile(const std::wstring& path, const std::wstring* caption) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::printf("window_probe: cannot open the file\n");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  bool went = true;
  if (caption) {
    const bool came = Await([&] { return TopLevel(*caption) != nullptr; }, 60);
    went = came && Await([&] { return FindWindowW(nullptr, caption->c_str()) == nullptr; }, 60);
  } else {
    char byte;
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr) && got == 1) {
    }
  }
  CloseHandle(file);
  return went ? 0 : 1;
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

// The arguments as the system has them, in UTF-16 (the narrow ones are ANSI).
int wmain(int argc, wchar_t** wide) {
  std::vector<std::string> argv;
  for (int i = 0; i < argc; ++i) argv.push_back(Narrow(wide[i]).str());
  const std::string command = argc > 1 ? argv[1] : "";
  const std::wstring caption = argc > 2 ? wide[2] : L"";
  const bool active = argc == 5 && argv[4] == "--active";
  if (command == "wait" && (argc == 4 || active)) return AwaitWindow(caption, std::atoi(argv[3].c_str()), active);
  if (command == "grab" && argc == 4) return GrabWindow(caption, wide[3]);
  if (command == "window" && argc == 3) return ShowWindowFacts(caption);
  if (command == "glyphs" && argc == 4) return CompareGlyphs(caption, argv[3]);
  if (command == "page" && argc == 5) return ShowPage(caption, std::atoi(argv[3].c_str()), wide[4]);
  if (command == "box" && argc == 4) return ShowBox(caption, std::atoi(argv[3].c_str()));
  if (command == "where" && argc == 5) return ShowWhere(caption, std::atoi(argv[3].c_str()), wide[4]);
  if (command == "launch" && argc == 3) return Launch(wide[2]);
  if (command == "hold" && argc == 4) {
    const std::wstring held = wide[3];
    return HoldFile(wide[2], &held);
  }
  if (command == "hold" && argc == 3) return HoldFile(wide[2], nullptr);
  if (command == "menu" && argc == 2) return AwaitMenu();
  if (command == "gone" && argc == 3) return Await([&] { return FindWindowW(nullptr, caption.c_str()) == nullptr; }) ? 0 : 1;
  std::fprintf(stderr, "usage: window_probe wait|grab|window|glyphs|page|box|where|launch|hold|menu|gone ...\n");
  return 2;
}
