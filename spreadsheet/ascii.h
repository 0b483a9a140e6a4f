#pragma once
// The ASCII byte classes the readers and the planner tell bytes by, each
// defined once: blanks (the bytes the window's figure reading skips, 0x09 to
// 0x0D and 0x20, and no others), XML's white space, digits, and letters' case
// (ASCII only: names of columns and encodings are compared without regard to
// it).

#include <string_view>

inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// XML's white space: space, tab, line feed and carriage return. Most bytes of
// a sheet are above the space, and are told so by the first compare.
inline bool IsXmlSpace(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// c with 'A' to 'Z' made 'a' to 'z'.
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a and b are the same text but for the case of ASCII letters.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// Whether every byte of `text` is blank (so also when it is empty).
inline bool IsAllBlank(std::string_view text) {
  for (char c : text)
    if (!IsBlank(c)) return false;
  return true;
}

// `text` with its blanks before and after taken off.
inline std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}
