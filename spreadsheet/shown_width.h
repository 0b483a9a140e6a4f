#pragma once
// How wide a text shows in a spreadsheet's cell, in the default font's digits
// (the unit of a column's width): one for each character, two for a wide one
// (CJK ideographs, kana, hangul, full-width forms, most emoji), which a
// spreadsheet draws about twice a digit's width. Bytes that are not UTF-8
// count one each. Cannot fail.

#include <cstddef>
#include <string_view>

namespace shown_width_detail {

// The wide characters' ranges (East Asian Wide and Fullwidth, the blocks a
// staff list meets), in order.
struct Range {
  char32_t first, last;
};
inline constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

inline bool IsWide(char32_t c) {
  for (const Range& range : kWide)
    if (c <= range.last) return c >= range.first;
  return false;
}

}  // namespace shown_width_detail

inline std::size_t ShownWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1 || i + length > text.size()) {
      ++width;
      ++i;
      continue;
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    width += shown_width_detail::IsWide(c) ? 2 : 1;
    i += length;
  }
  return width;
}
