#pragma once
// What the planner counts as blank in a cell or a header: the bytes the
// window's figure reading skips, 0x09 to 0x0D and 0x20, and no others.

#include <string_view>

inline bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
