#pragma once
// Code points written as UTF-8, for every reader that turns another form of
// text (UTF-16, GB18030, XML's character references) into the planner's, and
// UTF-8 text measured as spreadsheets measure it.

#include <cstddef>
#include <string_view>

// Appends the UTF-8 form of the code point `c` (below 0x110000, no surrogate).
inline char* PutUtf8(char32_t c, char* o) {
  if (c < 0x80) {
    *o++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *o++ = static_cast<char>(0xC0 | (c >> 6));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *o++ = static_cast<char>(0xE0 | (c >> 12));
    *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *o++ = static_cast<char>(0xF0 | (c >> 18));
    *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return o;
}

// The length of UTF-8 text in UTF-16 code units, as spreadsheets count a
// cell's characters: one for each character, two for one beyond U+FFFF (an
// emoji, a rare ideograph), the characters whose UTF-8 form has four bytes.
// Never more than the text's bytes. Cannot fail.
inline std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const unsigned char c : text) units += ((c & 0xC0) != 0x80) + (c >= 0xF0);
  return units;
}
