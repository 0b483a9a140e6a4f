#include "batch/cell_amount.h"

#include <cstddef>
#include <cstdint>

#include "amount_text/amount_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view cell) {
  std::size_t begin = 0, end = cell.size();
  while (begin < end && IsBlank(cell[begin])) ++begin;
  while (end > begin && IsBlank(cell[end - 1])) --end;
  return cell.substr(begin, end - begin);
}

// The length of the integer digits at the start of `text`, checking the
// grouping; 0 with `ok` false when a separator is misplaced. `grouped` tells
// whether any separator was seen.
std::size_t IntegerPart(std::string_view text, bool& ok, bool& grouped) {
  ok = true;
  grouped = false;
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t firstGroup = i;
  while (i < text.size() && text[i] == ',') {
    // A separator needs one to three digits before it, exactly three after it.
    if (firstGroup == 0 || firstGroup > 3 || i + 4 > text.size() || !IsDigit(text[i + 1]) ||
        !IsDigit(text[i + 2]) || !IsDigit(text[i + 3]) || (i + 4 < text.size() && IsDigit(text[i + 4]))) {
      ok = false;
      return 0;
    }
    grouped = true;
    i += 4;
  }
  return i;
}

// A figure of at most 15 digits, at most 22 of them after the point and no
// exponent, read as n / 10^k: both are exact doubles (n < 2^53, 10^22 is the
// largest exact power of ten), and one IEEE division rounds the exact quotient
// to nearest, ties to even, which is the double nearest to the decimal, the very
// value ParseAmount gives. False for any other figure. `text` is a valid cell.
bool ShortFigure(std::string_view text, double& value) {
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') ++i;
  std::uint64_t n = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.') {
      point = true;
      continue;
    }
    if (!IsDigit(c) || ++digits > 15) return false;  // an exponent, or too many digits
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    decimals += point;
  }
  const double magnitude = static_cast<double>(n) / kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ReadCellAmount(std::string_view cell, double& value, std::string& scratch) {
  const std::string_view text = Trimmed(cell);
  if (text.empty()) {
    value = 0;
    return true;
  }
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;

  bool ok = false, grouped = false;
  const std::size_t integerLength = IntegerPart(text.substr(i), ok, grouped);
  if (!ok) return false;
  i += integerLength;
  std::size_t digits = integerLength;  // separators are not digits, but any group holds some
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    digits += i - start;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  if (i != text.size()) return false;

  if (!grouped) {
    value = ShortFigure(text, value) ? value : ParseAmount(text);
    return true;
  }
  scratch.clear();
  for (char c : text)
    if (c != ',') scratch.push_back(c);
  value = ParseAmount(scratch);
  return true;
}
