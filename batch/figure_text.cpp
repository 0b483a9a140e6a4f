#include "batch/figure_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>


std::size_t ShortAmountText(double x, char* out) {
  const double magnitude = std::fabs(x);
  if (!(magnitude < 1e9)) return 0;  // also infinities and NaN
  const double hundredfold = magnitude * 100;
  // Truncation is the floor here (the product is not negative and below 1e11),
  // and the fraction is exact: both terms share the product's last bit.
  const auto whole = static_cast<std::uint64_t>(hundredfold);
  const double fraction = hundredfold - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) < 1e-3) return 0;
  const std::uint64_t cents = whole + (fraction > 0.5 ? 1 : 0);

  // Straight into `out`: the sign, the integer part, the point, two decimals.
  std::uint64_t integer = cents / 100;
  const auto decimals = static_cast<unsigned>(cents % 100);
  std::size_t length = x < 0 ? 1 : 0;  // '-' also when every digit is 0 (-0.001); -0.0 is not < 0
  if (x < 0) out[0] = '-';
  std::size_t integerDigits = 1;
  for (std::uint64_t rest = integer; rest >= 10; rest /= 10) ++integerDigits;
  length += integerDigits;
  for (std::size_t at = length; at-- > length - integerDigits; integer /= 10)
    out[at] = static_cast<char>('0' + integer % 10);
  out[length] = '.';
  out[length + 1] = static_cast<char>('0' + decimals / 10);
  out[length + 2] = static_cast<char>('0' + decimals % 10);
  return length + 3;
}
