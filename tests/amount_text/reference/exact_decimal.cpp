/*
 * Turns n * 2^e into decimal digits with integer arithmetic alone: the integer is split into
 * limbs, multiplied by a power of two or five, written out and passed to NormalizedDecimal. Both
 * ExactDecimal overloads end there, and Compare relies on that normal form.
 */
#include "tests/amount_text/reference/exact_decimal.h"

#include <cmath>
#include <vector>
#include "tests/amount_text/reference/bit_cast.h"

namespace {

constexpr std::uint64_t kBase = 1'000'000'000;  // one limb holds nine decimal digits

// A nonnegative integer in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint64_t>;

// Zero still gives one limb, so DecimalDigits can call back().
Limbs FromInteger(std::uint64_t n) {
  Limbs limbs;
  do {
    limbs.push_back(n % kBase);
    n /= kBase;
  } while (n != 0);
  return limbs;
}

// factor * (kBase - 1) + carry must fit in 64 bits: factor below about 1.8e10.
void Multiply(Limbs& limbs, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint64_t& limb : limbs) {
    const std::uint64_t t = limb * factor + carry;
    limb = t % kBase;
    carry = t / kBase;
  }
  // The final carry may need two limbs, since a factor such as 5^13 = 1220703125 exceeds kBase.
  while (carry != 0) {
    limbs.push_back(carry % kBase);
    carry /= kBase;
  }
}

// base^chunk must stay within Multiply's limit on the factor. For 2^970 in chunks of 30, this
// multiplies 32 times by 2^30, then once by 2^10.
void MultiplyByPower(Limbs& limbs, std::uint64_t base, int exponent, int chunk) {
  std::uint64_t chunkFactor = 1;
  for (int i = 0; i < chunk; ++i) chunkFactor *= base;
  for (; exponent >= chunk; exponent -= chunk) Multiply(limbs, chunkFactor);
  std::uint64_t rest = 1;
  for (; exponent > 0; --exponent) rest *= base;
  Multiply(limbs, rest);
}

std::string DecimalDigits(const Limbs& limbs) {
  std::string text = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    // Inner limbs need their leading zeros: {5, 1} is 1000000005, not 15.
    text.append(9 - part.size(), '0');
    text += part;
  }
  return text;
}

}  // namespace

Decimal NormalizedDecimal(std::string digits, std::int64_t powerOfTen) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const std::size_t last = digits.find_last_not_of('0');
  Decimal d;
  // "01200" with power -2 gives exponent -2 + 4 = 2 and digits "12", that is 12.
  d.exponent = powerOfTen + static_cast<std::int64_t>(digits.size() - first);
  d.digits = digits.substr(first, last - first + 1);
  return d;
}

Decimal ExactDecimal(std::uint64_t n, int binaryExponent) {
  Limbs limbs = FromInteger(n);
  if (binaryExponent >= 0) {
    MultiplyByPower(limbs, 2, binaryExponent, 30);
    return NormalizedDecimal(DecimalDigits(limbs), 0);
  }
  // n / 2^k = n * 5^k / 10^k.
  MultiplyByPower(limbs, 5, -binaryExponent, 13);
  // The exponent, -k, is also the power of ten: 3 * 2^-2 becomes 75 * 10^-2.
  return NormalizedDecimal(DecimalDigits(limbs), binaryExponent);
}

Decimal ExactDecimal(double x) {
  const auto bits = BitCast<std::uint64_t>(std::fabs(x));
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // Subnormals lack the implicit leading bit.
  if (biased == 0) return ExactDecimal(fraction, -1074);
  return ExactDecimal(fraction | (std::uint64_t{1} << 52), biased - 1075);
}

int Compare(const Decimal& a, const Decimal& b) {
  // Zero's stored exponent of 0 would rank it above 0.005.
  if (a.IsZero() || b.IsZero()) return a.IsZero() == b.IsZero() ? 0 : (a.IsZero() ? -1 : 1);
  // First digits are nonzero, so the exponent decides: 0.1e3 exceeds 0.99e2.
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  // Same leading position: the digit strings compare like fractions 0.ddd.
  const int c = a.digits.compare(b.digits);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string ToString(const Decimal& d) {
  if (d.IsZero()) return "0";
  return "0." + d.digits + "e" + std::to_string(d.exponent);
}
