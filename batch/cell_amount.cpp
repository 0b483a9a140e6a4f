#include "batch/cell_amount.h"

#include <cstddef>
#include <cstdint>

#include "amount_text/amount_text.h"
#include "batch/blanks.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One IEEE division rounds n / 10^k to nearest, ties to even; with n < 2^53 and
// k <= 22 both are exact doubles, so the quotient is the double nearest to the
// decimal, the very value ParseAmount gives for the same digits.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kShortDigits = 15;  // 10^15 < 2^53

// The common cell of an exported list, digits with or without a point and
// decimals ("6780.08"), read at once; false for anything else, left to the
// full reading below, which gives the same value for these cells.
bool ReadPlainFigure(std::string_view cell, double& value) {
  // Most of all: digits, a point and two decimals.
  const std::size_t size = cell.size();
  if (size >= 4 && size <= kShortDigits + 1 && cell[size - 3] == '.' && IsDigit(cell[size - 2]) &&
      IsDigit(cell[size - 1])) {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < size - 3; ++i) {
      if (!IsDigit(cell[i])) return false;
      n = n * 10 + static_cast<std::uint64_t>(cell[i] - '0');
    }
    n = n * 100 + static_cast<std::uint64_t>(cell[size - 2] - '0') * 10 + static_cast<std::uint64_t>(cell[size - 1] - '0');
    value = static_cast<double>(n) / kPowersOfTen[2];
    return true;
  }
  const char* p = cell.data();
  const char* const end = p + cell.size();
  std::uint64_t n = 0;
  const char* const start = p;
  for (; p < end && IsDigit(*p); ++p) n = n * 10 + static_cast<std::uint64_t>(*p - '0');
  int digits = static_cast<int>(p - start), decimals = 0;
  if (digits == 0) return false;
  if (p < end && *p == '.') {
    const char* const point = ++p;
    for (; p < end && IsDigit(*p); ++p) n = n * 10 + static_cast<std::uint64_t>(*p - '0');
    decimals = static_cast<int>(p - point);
    if (decimals == 0) return false;
    digits += decimals;
  }
  if (p != end || digits > kShortDigits) return false;
  value = static_cast<double>(n) / kPowersOfTen[decimals];
  return true;
}

}  // namespace

bool ReadCellAmount(std::string_view cell, double& value, std::string& scratch) {
  if (ReadPlainFigure(cell, value)) return true;
  const std::string_view text = Trimmed(cell);
  if (text.empty()) {
    value = 0;
    return true;
  }
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || negative) ++i;

  // One pass checks the grammar and gathers the digits for a short figure
  // (beyond 19 digits n wraps, but is then not used).
  std::uint64_t n = 0;
  int digits = 0, decimals = 0;
  const auto digit = [&](char c) {
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    ++digits;
  };
  const std::size_t integerStart = i;
  while (IsDigit(at(i))) digit(text[i++]);
  const std::size_t firstGroup = i - integerStart;
  bool grouped = false;
  while (at(i) == ',') {
    // A separator needs one to three digits before it, exactly three after it.
    if (firstGroup == 0 || firstGroup > 3 || !IsDigit(at(i + 1)) || !IsDigit(at(i + 2)) || !IsDigit(at(i + 3)) ||
        IsDigit(at(i + 4)))
      return false;
    digit(text[i + 1]);
    digit(text[i + 2]);
    digit(text[i + 3]);
    grouped = true;
    i += 4;
  }
  if (at(i) == '.') {
    ++i;
    for (; IsDigit(at(i)); ++i, ++decimals) digit(text[i]);
  }
  if (digits == 0) return false;
  bool exponent = false;
  if (at(i) == 'e' || at(i) == 'E') {
    ++i;
    if (at(i) == '+' || at(i) == '-') ++i;
    const std::size_t start = i;
    while (IsDigit(at(i))) ++i;
    if (i == start) return false;
    exponent = true;
  }
  if (i != text.size()) return false;

  if (digits <= kShortDigits && !exponent) {
    const double magnitude = static_cast<double>(n) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
  }
  if (!grouped) {
    value = ParseAmount(text);
    return true;
  }
  scratch.clear();
  for (char c : text)
    if (c != ',') scratch.push_back(c);
  value = ParseAmount(scratch);
  return true;
}
