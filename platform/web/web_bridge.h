// Internal to the web backend: how the platform's handles and types meet the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/drawn_backend.h"
#include "platform/win_types.h"

// A window or one of its controls: the DOM side's window number and the control's
// index in template order (-1 for the window itself).
struct HWND__ {
  int window = -1;
  int index = -1;
  int width = 0, height = 0;  // the client area in CSS pixels, for the window
};
// A window's menu: the window number whose menu it is.
struct HMENU__ {
  int window = -1;
};
// An icon as 8-bit RGBA pixels, rows top down.
struct HICON__ {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// The platform's default colours: dark text on the window's face, an edit's on white.
inline constexpr COLORREF kDefaultFace = RGB(239, 239, 239);
inline constexpr COLORREF kDefaultEditBase = RGB(255, 255, 255);
inline constexpr COLORREF kDefaultText = RGB(0, 0, 0);

// The CSS font families for a template's face: the bundled Song face first, then the
// face by name and the Song (Ming) faces a system may have.
std::string FontFamiliesFor(const char* face);
// A point size as CSS pixels at 96 dots per inch.
int FontPixels(int pointSize);
