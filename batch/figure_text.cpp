#include "batch/figure_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "amount_text/amount_text.h"

namespace {

// "00" to "99": two digits per step.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The whole cents FormatAmount rounds |x| to, when the fast path may decide them.
bool ShortCents(double x, std::uint64_t& cents) {
  const double magnitude = std::fabs(x);
  if (!(magnitude < 1e9)) return false;  // also infinities and NaN
  const double hundredfold = magnitude * 100;
  // Truncation is the floor here (the product is not negative and below 1e11),
  // and the fraction is exact: both terms share the product's last bit.
  const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(hundredfold));  // one conversion step
  const double fraction = hundredfold - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) < 1e-3) return false;
  cents = whole + (fraction > 0.5 ? 1 : 0);
  return true;
}

}  // namespace

bool DecideShortFigure(double x, ShortFigure& figure) {
  figure.negative = x < 0;  // also for -0.001 ("-0.00"), not for -0.0
  return ShortCents(x, figure.cents);
}

std::size_t WriteShortFigure(const ShortFigure& figure, char* out) {
  const std::uint64_t cents = figure.cents;
  // Straight into `out` (a scratch copied over would be read back before its
  // bytes settle): the sign, the integer part, whose length is counted first
  // and which is written from its end by pairs of digits, the point, two decimals.
  std::uint64_t integer = cents / 100;
  // The number of digits from the highest bit (about 1233/4096 decimal digits
  // a bit), less one where the integer is below the power of ten it reached
  // (0 first, so that 0 has one digit).
  static constexpr std::uint64_t kPowers[] = {0ull,        10ull,        100ull,        1000ull,
                                              10000ull,    100000ull,    1000000ull,    10000000ull,
                                              100000000ull, 1000000000ull, 10000000000ull};
  const int bits = 64 - __builtin_clzll(integer | 1);
  const int guess = (bits * 1233) >> 12;  // floor(log10(2^bits)), at most one too many digits
  const std::size_t digits = static_cast<std::size_t>(guess + 1 - (integer < kPowers[guess] ? 1 : 0));
  char* const point = out + (figure.negative ? 1 : 0) + digits;
  out[0] = '-';  // overwritten by the first digit unless negative
  point[0] = '.';
  std::memcpy(point + 1, kPairs + 2 * (cents % 100), 2);
  char* p = point;
  for (; integer >= 100; integer /= 100) std::memcpy(p -= 2, kPairs + 2 * (integer % 100), 2);
  if (integer >= 10) std::memcpy(p - 2, kPairs + 2 * integer, 2);
  else p[-1] = static_cast<char>('0' + integer);
  return static_cast<std::size_t>(point + 3 - out);
}

std::size_t ShortAmountText(double x, char* out) {
  ShortFigure figure;
  return DecideShortFigure(x, figure) ? WriteShortFigure(figure, out) : 0;
}

double ShownAmount(double x) {
  std::uint64_t cents;
  if (!ShortCents(x, cents)) return ParseAmount(FormatAmount(x));
  // cents < 1e11 < 2^53 is exact, and one IEEE division gives the double
  // nearest to cents / 100, which is what ParseAmount reads from the text.
  const double magnitude = static_cast<double>(cents) / 100;
  return x < 0 ? -magnitude : magnitude;
}
