// Reading the program's XPM pictures into plain pixels: the one reader of them, for
// the backends that draw the icons themselves (Qt's, the web page's), the build
// tools that write the pictures in other formats (the Windows icon file, PNG). The
// Windows program reads none: its icons
// are the executable's icon resources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row from the top, left to right

  const Rgb& At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Parses an XPM image given as its rows (header, palette, pixel rows), as many rows
// as its header says. Only opaque colours written as "c #RRGGBB" are accepted: the
// icon formats it feeds have no transparency. On a malformed image returns nothing
// and says why in `error`.
std::optional<RgbImage> ParseXpm(const char* const* rows, std::string* error);
