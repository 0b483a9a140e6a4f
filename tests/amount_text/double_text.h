#pragma once
// Doubles written as std::to_chars writes them, for the tests' inputs. Where the C++
// library has no std::to_chars for doubles (emscripten's), printf writes the same
// kinds of text: its digits are exact there, and the shortest digits are the fewest
// that read back as the same double.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#if !defined(__cpp_lib_to_chars)
namespace double_text_detail {

// The digits of x rounded to `count` significant ones, and the power of ten of the first.
inline void Digits(double x, int count, std::string& digits, int& exponent) {
  char text[800];
  std::snprintf(text, sizeof text, "%.*e", count - 1, x < 0 ? -x : x);
  const std::string s = text;
  const std::size_t e = s.find('e');
  digits = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : "");
  exponent = std::atoi(s.c_str() + e + 1);
}

inline int ShortestCount(double x) {
  char text[40];
  int count = 1;
  for (; count < 17; ++count) {
    std::snprintf(text, sizeof text, "%.*e", count - 1, x);
    if (std::strtod(text, nullptr) == x) break;
  }
  return count;
}

inline char* Copy(char* first, char* last, const std::string& text) {
  std::size_t n = text.size() < std::size_t(last - first) ? text.size() : std::size_t(last - first);
  text.copy(first, n);
  return first + n;
}

}  // namespace double_text_detail
#endif

// The shortest text of x in `form`.
inline char* DoubleToChars(char* first, char* last, double x, std::chars_format form) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, x, form).ptr;
#else
  using namespace double_text_detail;
  const int count = ShortestCount(x);
  char text[40];
  if (form != std::chars_format::fixed) {
    std::snprintf(text, sizeof text, form == std::chars_format::scientific ? "%.*e" : "%.*g",
                  form == std::chars_format::scientific ? count - 1 : count, x);
    return Copy(first, last, text);
  }
  std::string digits;
  int exponent = 0;
  Digits(x, count, digits, exponent);
  std::string fixed = x < 0 ? "-" : "";
  if (exponent < 0) {
    fixed += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
  } else {
    const std::size_t whole = std::size_t(exponent) + 1;
    fixed += digits.substr(0, whole) + std::string(whole > digits.size() ? whole - digits.size() : 0, '0');
    if (digits.size() > whole) fixed += "." + digits.substr(whole);
  }
  return Copy(first, last, fixed);
#endif
}

// x in scientific form with `precision` digits after the point.
inline char* DoubleToCharsScientific(char* first, char* last, double x, int precision) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, x, std::chars_format::scientific, precision).ptr;
#else
  char text[800];
  std::snprintf(text, sizeof text, "%.*e", precision, x);
  return double_text_detail::Copy(first, last, text);
#endif
}
