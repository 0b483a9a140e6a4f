/*
 * Turns the text rows of an XPM picture into RGB pixels, in the order header, palette, pixel rows.
 * The header's four numbers fix how many rows are read and how each is cut up. The first fault
 * found ends the parse with its reason, so a returned image is always complete.
 */
#include "platform/xpm_image.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

namespace {

// The blank-separated words of a line (no string streams: in the web page's program
// they would bring in the C++ library's whole locale machinery).
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // The last word has no blank after it; min turns npos into the line's end, where the next
    // search stops the loop.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::optional<Rgb> ParseHexColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (char c : text.substr(1)) {
    unsigned digit;
    if (c >= '0' && c <= '9') digit = unsigned(c - '0');
    else if (c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
    else return std::nullopt;
    value = value << 4 | digit;
  }
  // "#1A2B3C" has become 0x1A2B3C: the shifts leave 1A, 2B and 3C in the low byte, which the casts
  // keep.
  return Rgb{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

}  // namespace

std::optional<RgbImage> ParseXpm(const char* const* rows, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<RgbImage> {
    *error = why;
    return std::nullopt;
  };
  if (!rows || !rows[0]) return fail("no header");
  int width = 0, height = 0, colours = 0, keyLength = 0;
  if (std::sscanf(rows[0], "%d %d %d %d", &width, &height, &colours, &keyLength) != 4 || width <= 0 ||
      height <= 0 || colours <= 0 || keyLength <= 0)
    return fail(std::string("bad header \"") + rows[0] + "\"");

  std::map<std::string, Rgb> palette;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = rows[i];
    if (line.size() < std::size_t(keyLength)) return fail("short palette line \"" + line + "\"");
    // The key is cut off by length before splitting, because it may itself contain blanks: with
    // two-character keys, "   c #FFFFFF" has the key of two blanks.
    const std::vector<std::string> fields = Words(std::string_view(line).substr(std::size_t(keyLength)));
    if (fields.size() < 2 || fields[0] != "c") return fail("palette line \"" + line + "\" has no colour");
    const std::optional<Rgb> colour = ParseHexColour(fields[1]);
    if (!colour) return fail("palette line \"" + line + "\" is not an opaque #RRGGBB colour");
    // emplace leaves an existing key alone and reports false, which exposes the duplicate.
    if (!palette.emplace(line.substr(0, std::size_t(keyLength)), *colour).second)
      return fail("palette key of \"" + line + "\" given twice");
  }

  RgbImage image{width, height, {}};
  image.pixels.reserve(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    // With 3 colours, pixel row 0 is rows[4], after the header and three palette lines.
    const std::string line = rows[1 + colours + y];
    if (line.size() != std::size_t(width) * std::size_t(keyLength))
      return fail("row " + std::to_string(y) + " is not " + std::to_string(width) + " pixels wide");
    for (int x = 0; x < width; ++x) {
      // With two-character keys, pixel 3 is characters 6 and 7; the length check above keeps this
      // inside the line.
      const auto found = palette.find(line.substr(std::size_t(x * keyLength), std::size_t(keyLength)));
      if (found == palette.end()) return fail("row " + std::to_string(y) + " uses a key not in the palette");
      image.pixels.push_back(found->second);
    }
  }
  return image;
}
