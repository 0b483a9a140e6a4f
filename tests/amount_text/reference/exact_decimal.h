#pragma once
// Exact decimal values for checking the amount texts: the full decimal
// expansion of n * 2^e (every double is one), and the comparison of two such
// values. Plain big-number arithmetic in base 10^9, written for clarity rather
// than speed, sharing nothing with the code under test. No GoogleTest here:
// the fuzz targets use it too.

#include <cstdint>
#include <string>

// A nonnegative decimal 0.d1d2d3... * 10^exponent. `digits` has no leading
// and no trailing zeros; an empty `digits` is zero (exponent then 0).
struct Decimal {
  std::string digits;
  std::int64_t exponent = 0;

  bool IsZero() const { return digits.empty(); }
};

// Drops leading and trailing zeros of `digits` (read as digits * 10^(exponent
// - digits.size()), i.e. an integer and a power of ten) and gives the
// normalized form.
Decimal NormalizedDecimal(std::string digits, std::int64_t powerOfTen);

// n * 2^binaryExponent, exactly.
Decimal ExactDecimal(std::uint64_t n, int binaryExponent);

// The exact value of |x| for a finite double x.
Decimal ExactDecimal(double x);

// -1, 0 or 1 as a < b, a == b, a > b.
int Compare(const Decimal& a, const Decimal& b);

// "0.d1d2...e<exponent>", for failure messages.
std::string ToString(const Decimal& d);
