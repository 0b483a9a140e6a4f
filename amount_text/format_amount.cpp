// Writing figures: the amount and percent texts and ShownAmount (see
// amount_text.h).
#include "amount_text/amount_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr std::uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

std::uint64_t BitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

__extension__ typedef unsigned __int128 UInt128;

constexpr int kFractionBits = 52;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr int kExponentBias = 1023 + kFractionBits;  // value = mantissa * 2^(biased - kExponentBias)
constexpr std::uint64_t kDefaultNaN = 0xFFF8000000000000;

// The number of decimal digits of v (1 for 0): from its highest bit (1233 /
// 4096 stands for log10(2), close enough below 2^64), one less where v lies
// below the power of ten that reached. v | 1 has as many digits as v, and
// one for 0.
[[gnu::always_inline]] inline int DigitCount(std::uint64_t v) {
  v |= 1;
  const int guess = ((64 - __builtin_clzll(v)) * 1233) >> 12;
  return guess + (v >= kPowersOfTen[guess] ? 1 : 0);
}

// "00" to "99": two digits a step.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of v so that they end at `end`, two at a time from the
// last.
[[gnu::always_inline]] inline void WriteDigitsBefore(char* end, std::uint64_t v) {
  for (; v >= 100; v /= 100) std::memcpy(end -= 2, kDigitPairs + 2 * (v % 100), 2);
  if (v >= 10) {
    std::memcpy(end - 2, kDigitPairs + 2 * v, 2);
  } else {
    end[-1] = static_cast<char>('0' + v);
  }
}

char* WriteUnsigned(char* out, std::uint64_t v) {
  out += DigitCount(v);
  WriteDigitsBefore(out, v);
  return out;
}

[[gnu::always_inline]] inline char* WriteDecimals(char* out, unsigned hundredths) {
  *out++ = '.';
  std::memcpy(out, kDigitPairs + 2 * hundredths, 2);
  return out + 2;
}

// The eight decimal digits of v < 10^8, leading zeros included, as ASCII in
// the bytes of a word, the first digit in the lowest (the first in memory on
// every target: all are little-endian). Found in every lane at once, without
// a loop: v split into two four-digit halves in 32-bit lanes, each into two
// two-digit ones in 16-bit lanes, each into its digits in bytes. The
// multiplications divide exactly in their range (10486 / 2^20 is / 100 below
// 10^4, 103 / 2^10 is / 10 below 100), and no product reaches the next lane.
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint64_t v) {
  static_assert(std::endian::native == std::endian::little);
  const std::uint64_t fours = v / 10000 | (v % 10000) << 32;
  const std::uint64_t hundreds = (fours * 10486) >> 20 & 0x0000'007F'0000'007F;
  const std::uint64_t twos = hundreds | (fours - 100 * hundreds) << 16;
  const std::uint64_t tens = (twos * 103) >> 10 & 0x000F'000F'000F'000F;
  const std::uint64_t ones = tens | (twos - 10 * tens) << 8;
  return ones + 0x3030'3030'3030'3030;  // '0' in each byte
}

// The integer part, whose length is counted first, and the decimals after
// it, which do not wait for it. Below 10^8 (nearly every amount) the integer
// part is eight digits in one word, its leading zeros shifted out, stored
// before the decimals overwrite what follows its digits; larger ones are
// written two digits a step from their end.
[[gnu::always_inline]] inline char* WriteCents(char* out, std::uint64_t cents) {
  const std::uint64_t integer = cents / 100;
  const int count = DigitCount(integer);
  char* const point = out + count;
  if (integer < kPowersOfTen[8]) {
    const std::uint64_t digits = EightDigits(integer) >> (8 * (8 - count));
    std::memcpy(out, &digits, 8);
  } else {
    WriteDigitsBefore(point, integer);
  }
  WriteDecimals(point, static_cast<unsigned>(cents % 100));
  return point + 3;
}

// magnitude = mantissa * 2^exponent >= 10^17, an integer whose 17-digit
// rounding drops integer digits, so the decimals are always .00. The slow
// way, from all its exact digits, for the few values the fast way below
// cannot decide.
char* WriteLargeIntegerExactly(char* out, std::uint64_t mantissa, int exponent) {
  // Step 1: the exact decimal digits, in limbs of nine digits (least
  // significant first), doubled 29 bits at a time: a limb below 10^9 < 2^30
  // shifted by 29 bits, plus a carry below 2^29, still fits 64 bits. The
  // largest double has 309 digits: 35 limbs.
  constexpr std::uint64_t kLimbBase = 1'000'000'000;
  std::uint32_t limbs[35];
  int size = 0;
  for (; mantissa != 0; mantissa /= kLimbBase) limbs[size++] = static_cast<std::uint32_t>(mantissa % kLimbBase);
  while (exponent > 0) {
    const int step = exponent < 29 ? exponent : 29;
    exponent -= step;
    std::uint64_t carry = 0;
    for (int i = 0; i < size; ++i) {
      const std::uint64_t t = (std::uint64_t{limbs[i]} << step) + carry;
      limbs[i] = static_cast<std::uint32_t>(t % kLimbBase);
      carry = t / kLimbBase;
    }
    if (carry != 0) limbs[size++] = static_cast<std::uint32_t>(carry);
  }

  // Step 2: the digits as text, the leading limb without its leading zeros.
  char* const first = out;
  out = WriteUnsigned(out, limbs[size - 1]);
  for (int i = size - 2; i >= 0; --i) {
    std::uint32_t limb = limbs[i];
    for (int d = 8; d >= 0; --d, limb /= 10) out[d] = static_cast<char>('0' + limb % 10);
    out += 9;
  }

  // Step 3: rounded to 17 digits, half away from zero: the exact 18th digit
  // decides, whatever follows it; a carry out of the 17th may make the
  // integer one digit longer. Every digit after the 17th is then 0.
  char* const eighteenth = first + 17;
  if (*eighteenth >= '5') {
    char* d = eighteenth;
    while (d != first && *--d == '9') *d = '0';
    if (d == first && *d == '0') {  // all 17 were nines: 10^17 * 10^k
      *d = '1';
      *out++ = '0';
    } else {
      ++*d;
    }
  }
  std::memset(eighteenth, '0', static_cast<std::size_t>(out - eighteenth));
  return WriteDecimals(out, 0);
}

// 10^-n as mantissa * 2^exponent, the mantissa of 128 bits with its top bit
// set and rounded down, so never above 10^-n.
struct NegativePowerOfTen {
  UInt128 mantissa;
  int exponent;
};

constexpr NegativePowerOfTen DividedByTen(NegativePowerOfTen p) {
  const UInt128 quotient = p.mantissa / 10;
  const UInt128 remainder = p.mantissa % 10;
  const int shift = (quotient >> 124) != 0 ? 3 : 4;  // the quotient lies in [2^123, 2^125)
  return {(quotient << shift) | ((remainder << shift) / 10), p.exponent - shift};
}

// 10^0, 10^-step, 10^-2step, ...: each a division by ten more than the one
// before, rounded down each time; the 36th of 8 steps is 288 roundings, a
// relative error below 2^-119.
template <std::size_t kCount, int kStep>
constexpr std::array<NegativePowerOfTen, kCount> NegativePowersOfTen() {
  std::array<NegativePowerOfTen, kCount> table{};
  NegativePowerOfTen p{UInt128{1} << 127, -127};
  for (NegativePowerOfTen& entry : table) {
    entry = p;
    for (int i = 0; i < kStep; ++i) p = DividedByTen(p);
  }
  return table;
}

// 10^-n = 10^-(8j) * 10^-r: 37 and 8 entries cover every n from 0 to 296.
constexpr auto kTenToMinusEights = NegativePowersOfTen<37, 8>();
constexpr auto kTenToMinusUnits = NegativePowersOfTen<8, 1>();

// 10^-n for 0 <= n <= 296, rounded down (relative error below 2^-118).
NegativePowerOfTen TenToMinus(int n) {
  const NegativePowerOfTen a = kTenToMinusEights[static_cast<std::size_t>(n / 8)];
  const NegativePowerOfTen b = kTenToMinusUnits[static_cast<std::size_t>(n % 8)];
  // The top 128 bits of the 256-bit product, rounded down.
  const auto low = [](UInt128 v) { return static_cast<std::uint64_t>(v); };
  const auto high = [](UInt128 v) { return static_cast<std::uint64_t>(v >> 64); };
  const UInt128 lowLow = UInt128{low(a.mantissa)} * low(b.mantissa);
  const UInt128 lowHigh = UInt128{low(a.mantissa)} * high(b.mantissa);
  const UInt128 highLow = UInt128{high(a.mantissa)} * low(b.mantissa);
  const UInt128 middle = UInt128{high(lowLow)} + low(lowHigh) + low(highLow);
  UInt128 top = UInt128{high(a.mantissa)} * high(b.mantissa) + high(lowHigh) + high(highLow) + high(middle);
  int exponent = a.exponent + b.exponent + 128;
  if ((top >> 127) == 0) {  // both factors at least 2^127: the product at least 2^254
    top <<= 1;
    --exponent;
  }
  return {top, exponent};
}

// magnitude = mantissa * 2^exponent >= 10^17, as WriteLargeIntegerExactly,
// from its leading 18 or 19 digits: d = floor(magnitude / 10^q) is found
// from 10^-q rounded down. The estimate lies below the true quotient by less
// than 2^-50, so its integer part is the true one unless its fraction is
// within that of 1 (the quotient an integer, or just below one): then the
// slow way decides.
char* WriteLargeInteger(char* out, std::uint64_t mantissa, int exponent) {
  // magnitude lies in [2^(bits-1), 2^bits) and has `fewest` or one more digits
  // (78913 / 2^18 stands for log10(2), exactly enough below 1650 bits).
  const int bits = 64 - __builtin_clzll(mantissa) + exponent;
  const int fewest = (((bits - 1) * 78913) >> 18) + 1;
  const int q = fewest > 18 ? fewest - 18 : 0;  // 10^17 <= magnitude < 2^57 has 18

  // magnitude * 10^-q ~ mantissa * scale (of up to 181 bits) * 2^(exponent +
  // scale exponent). `product` is all of it but the lowest 64 bits, which are
  // below 2^-51 of a unit of d; d lies in [2^56, 2^64), so the shift to it
  // from the product's 115 to 117 bits lies in [51, 61].
  const NegativePowerOfTen scale = TenToMinus(q);
  const UInt128 lowPart = UInt128{mantissa} * static_cast<std::uint64_t>(scale.mantissa);
  const UInt128 product = UInt128{mantissa} * static_cast<std::uint64_t>(scale.mantissa >> 64) + (lowPart >> 64);
  const int shift = -(64 + exponent + scale.exponent);
  std::uint64_t d = static_cast<std::uint64_t>(product >> shift);
  const std::uint64_t fraction = static_cast<std::uint64_t>(product) << (64 - shift);  // its top bits
  if (fraction > ~std::uint64_t{0} - (std::uint64_t{1} << 16)) return WriteLargeIntegerExactly(out, mantissa, exponent);

  int digits = q + 18;
  if (d >= kPowersOfTen[18]) {
    d /= 10;  // floor(floor(x / 10^q) / 10) = floor(x / 10^(q+1))
    ++digits;
  }
  // Rounded to 17 digits, half away from zero on the exact 18th; a carry to
  // 10^17 makes the integer one digit longer; zeros after the 17th.
  const std::uint64_t digits17 = d / 10 + (d % 10 >= 5 ? 1 : 0);
  out = WriteUnsigned(out, digits17);
  std::memset(out, '0', static_cast<std::size_t>(digits - 17));
  out += digits - 17;
  return WriteDecimals(out, 0);
}

// The whole cents that both rounding steps give the normal number
// mantissa * 2^exponent (mantissa with its hidden bit) when it lies below
// 10^17; false (cents untouched) from 10^17 on, where the text is an integer
// of more than 17 digits.
bool CentsOf(std::uint64_t mantissa, int exponent, std::uint64_t& cents) {
  if (exponent >= 0) {
    // Integers below 10^17 have at most 17 digits: they are their own
    // 17-digit decimal.
    if (exponent > 4 || (mantissa << exponent) >= kPowersOfTen[17]) return false;
    cents = (mantissa << exponent) * 100;
    return true;
  }

  // magnitude = mantissa / 2^k. Below 2^-10 it is under a thousandth, and
  // neither rounding step can reach half a cent.
  const int k = -exponent;
  cents = 0;
  if (k > 62) return true;
  const std::uint64_t one = std::uint64_t{1} << k;

  // p: the number of integer digits, 10^(p-1) <= magnitude < 10^p, which sets
  // the 17-digit grid g = 10^(p-17).
  int p;
  if (const std::uint64_t integerPart = mantissa >> k; integerPart != 0) {
    p = DigitCount(integerPart);
  } else if (mantissa * 10 >= one) {
    p = 0;
  } else if (mantissa * 100 >= one) {
    p = -1;
  } else if (mantissa * 1000 >= one) {
    p = -2;
  } else {
    return true;  // below a thousandth
  }

  if (p <= 14) {
    // The grid is at most a thousandth, so every half cent h lies on it, and
    // the 17-digit decimal reaches h exactly when magnitude >= h - g/2: it
    // rounds up when the fraction t of 100 * magnitude satisfies
    // t >= 1/2 - 50g, i.e. 2t * 10^(15-p) >= 10^(15-p) - 1. With
    // t = fraction / 2^k this is exact integer arithmetic.
    const std::uint64_t scaled = mantissa * 100;  // < 2^60
    const std::uint64_t fraction = scaled & (one - 1);
    const std::uint64_t grid = kPowersOfTen[15 - p];  // 1/(50g), at most 10^17
    const bool up = UInt128{fraction} * (2 * grid) >= UInt128{grid - 1} << k;
    cents = (scaled >> k) + (up ? 1 : 0);
  } else {
    // p = 15 or 16: the 17th digit is the cent or the tenth; rounding to it
    // is the only rounding, and the second step keeps its result.
    const std::uint64_t perUnit = p == 15 ? 1 : 10;
    const std::uint64_t scaled = mantissa * (100 / perUnit);
    const std::uint64_t fraction = scaled & (one - 1);
    cents = ((scaled >> k) + (fraction >= one / 2 ? 1 : 0)) * perUnit;
  }
  return true;
}

// DecideQuickAmount's cents of |x| (see the header for why they are the two
// rounding steps' cents); false for the exact way.
[[gnu::always_inline]] inline bool QuickCents(double magnitude, std::uint64_t& cents) {
  if (!(magnitude < 1e9)) return false;
  const double hundredfold = magnitude * 100;
  // Truncation is the floor here (the product is not negative and below
  // 10^11), and the fraction is exact: both terms share the product's last bit.
  const auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(hundredfold));
  const double fraction = hundredfold - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) < 1e-3) return false;
  cents = whole + (fraction > 0.5 ? 1 : 0);
  return true;
}

// The parts of a double that the amount text depends on.
struct Decoded {
  bool negative;          // the sign bit
  bool special;           // an infinity or a NaN
  bool zero;              // +0 or -0 (no sign written)
  bool tiny;              // a subnormal: far below a thousandth
  std::uint64_t mantissa; // with the hidden bit, for a normal number
  int exponent;           // magnitude = mantissa * 2^exponent
  std::uint64_t bits;
};

Decoded Decode(double x) {
  const std::uint64_t bits = BitsOf(x);
  const int biased = static_cast<int>((bits >> kFractionBits) & 0x7FF);
  const std::uint64_t fraction = bits & kFractionMask;
  return {(bits >> 63) != 0,           biased == 0x7FF, biased == 0 && fraction == 0, biased == 0 && fraction != 0,
          fraction | kHiddenBit,        biased - kExponentBias, bits};
}

// Cents up to 2^53 are integers a double holds exactly.
constexpr std::uint64_t kExactCents = std::uint64_t{1} << 53;

// Whether x's amount text is a whole number of cents below 10^19 (x finite
// and below 10^17), and which.
bool WholeCents(double x, std::uint64_t& cents) {
  if (QuickCents(std::fabs(x), cents)) return true;
  const Decoded d = Decode(x);
  if (d.special) return false;
  if (d.zero || d.tiny) {
    cents = 0;
    return true;
  }
  return CentsOf(d.mantissa, d.exponent, cents);
}

// The text of x whose cents QuickCents found, with " %": at most kQuickRoom bytes.
constexpr std::ptrdiff_t kQuickRoom = kQuickAmountRoom + 2;

[[gnu::always_inline]] inline char* WriteQuickCents(char* out, bool negative, std::uint64_t cents) {
  out[0] = '-';  // kept when negative, else overwritten by the first digit
  return WriteCents(out + (negative ? 1 : 0), cents);
}

// Writes the amount text of x, one that QuickCents does not take, into out
// (at least kAmountTextRoom bytes); returns its end.
char* WriteOtherAmount(char* out, double x) {
  std::uint64_t cents = 0;
  const Decoded d = Decode(x);
  if (d.special) {
    // An old C runtime's "%.2f" named these values 1.#INF, -1.#IND (the
    // default NaN) and 1.#QNAN, and rounded the names at two decimals like
    // digits ("#IN" -> "#J", "#QN" -> "#R"); the amount texts keep that.
    const bool infinity = (d.bits & kFractionMask) == 0;
    const char* text = infinity || d.bits == kDefaultNaN ? (d.negative ? "-1.#J" : "1.#J")
                                                         : (d.negative ? "-1.#R" : "1.#R");
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
  }
  if (d.zero) return WriteCents(out, 0);  // both zeros: no sign

  if (d.negative) *out++ = '-';
  if (d.tiny || CentsOf(d.mantissa, d.exponent, cents)) return WriteCents(out, cents);
  return WriteLargeInteger(out, d.mantissa, d.exponent);
}

}  // namespace

namespace {

// Writes the amount text of x into out (at least kAmountTextRoom bytes);
// returns its end.
char* WriteAmount(char* out, double x) {
  std::uint64_t cents;
  return QuickCents(std::fabs(x), cents) ? WriteQuickCents(out, x < 0, cents) : WriteOtherAmount(out, x);
}

char* AddPercentSign(char* out) {
  out[0] = ' ';
  out[1] = '%';
  return out + 2;
}

char* WritePercent(char* out, double x) { return AddPercentSign(WriteAmount(out, x)); }

// write(out, x) into [first, last), straight when there is room for any text
// (`room` bytes), else through a buffer of that size, and only if it fits.
template <std::size_t room>
char* WriteWithin(char* first, char* last, double x, char* (*write)(char*, double)) {
  if (last - first >= static_cast<std::ptrdiff_t>(room)) return write(first, x);
  char text[room];
  const std::ptrdiff_t size = write(text, x) - text;
  if (size > last - first) return nullptr;
  std::memcpy(first, text, static_cast<std::size_t>(size));
  return first + size;
}

}  // namespace

// The common amounts straight into a room of kQuickRoom bytes or more.
char* FormatAmountTo(char* first, char* last, double x) {
  std::uint64_t cents;
  if (last - first >= kQuickRoom && QuickCents(std::fabs(x), cents)) return WriteQuickCents(first, x < 0, cents);
  return WriteWithin<kAmountTextRoom>(first, last, x, WriteAmount);
}

char* FormatPercentTo(char* first, char* last, double x) {
  std::uint64_t cents;
  if (last - first >= kQuickRoom && QuickCents(std::fabs(x), cents)) {
    return AddPercentSign(WriteQuickCents(first, x < 0, cents));
  }
  return WriteWithin<kPercentTextRoom>(first, last, x, WritePercent);
}

bool DecideQuickAmount(double x, QuickAmount& amount) {
  amount.negative = x < 0;  // also for -0.001 ("-0.00"), not for -0.0
  return QuickCents(std::fabs(x), amount.cents);
}

char* WriteQuickAmount(char* out, QuickAmount amount) { return WriteQuickCents(out, amount.negative, amount.cents); }

std::string FormatAmount(double x) {
  char text[kAmountTextRoom];
  return std::string(text, WriteAmount(text, x));
}

std::string FormatPercent(double x) {
  char text[kPercentTextRoom];
  return std::string(text, WritePercent(text, x));
}

double ShownAmount(double x) {
  std::uint64_t cents;
  if (!WholeCents(x, cents) || cents > kExactCents) return ParseAmount(FormatAmount(x));
  // One IEEE division gives the double nearest to cents / 100 (both exact),
  // which is what reading the text gives; the text's sign is x's unless x is 0.
  const double magnitude = static_cast<double>(cents) / 100;
  return x < 0 ? -magnitude : magnitude;
}
