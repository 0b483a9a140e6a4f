#include "amount_text/amount_text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

// Doubles are read by fast_float rather than std::from_chars: the same exact
// reading on every target, including C++ libraries that lack from_chars for
// double.
#include <fast_float/fast_float.h>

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

bool IsDigit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'} < 10; }

std::uint64_t BitsOf(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// ===================================================================== reading

// Explicit exponents stop growing here; the sum with a shift by the text's
// length then still fits an int64, and any exponent this large already means
// an infinity or a zero.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;  // 10^17

// A midpoint between two adjacent doubles (and the overflow threshold) has at
// most 768 significant digits. Keeping more than that and replacing all the
// digits dropped after them by one nonzero digit cannot move the value across
// such a boundary, so the rounding is unchanged and the converted text stays
// short whatever the length of the input.
constexpr std::size_t kKeptDigits = 780;

// Numbers of up to this many bytes go to fast_float as they are written.
constexpr std::ptrdiff_t kShortNumber = 64;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The digits of the number: those before the point, then those after it.
struct DigitRun {
  const char* intBegin;
  std::size_t intCount;
  const char* fracBegin;
  std::size_t fracCount;

  std::size_t size() const { return intCount + fracCount; }
  char operator[](std::size_t i) const { return i < intCount ? intBegin[i] : fracBegin[i - intCount]; }
};

// value = digits * 10^exponent: the correctly rounded nonnegative double, by
// fast_float on a bounded copy of the significant digits (locale-independent,
// exact for any number of digits).
double RoundDecimal(const DigitRun& digits, std::int64_t exponent) {
  std::size_t first = 0;
  while (first < digits.size() && digits[first] == '0') ++first;
  if (first == digits.size()) return 0.0;
  const std::size_t significant = digits.size() - first;

  // The value lies in [10^(magnitude-1), 10^magnitude).
  const std::int64_t magnitude = exponent + static_cast<std::int64_t>(significant);
  if (magnitude > 309) return std::numeric_limits<double>::infinity();  // at least 10^309
  if (magnitude < -324) return 0.0;  // below 10^-325, under half the smallest subnormal

  char text[kKeptDigits + 1 + 1 + 24];
  char* out = text;
  const std::size_t kept = significant < kKeptDigits ? significant : kKeptDigits;
  for (std::size_t i = 0; i < kept; ++i) *out++ = digits[first + i];
  for (std::size_t i = first + kept; i < digits.size(); ++i) {
    if (digits[i] != '0') {
      *out++ = '1';  // stands for everything dropped; see kKeptDigits
      break;
    }
  }
  const std::int64_t written = out - text;
  *out++ = 'e';
  out = std::to_chars(out, text + sizeof text, magnitude - written).ptr;

  double value = 0;
  const fast_float::from_chars_result r = fast_float::from_chars(text, out, value);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the largest double or below half the smallest subnormal.
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

// Reads the unsigned number at p (a digit or a point comes first), exactly,
// in one pass over its text whatever its length.
double ReadNumber(const char* p, const char* const end) {
  DigitRun digits{p, 0, p, 0};
  while (p != end && IsDigit(*p)) ++p;
  digits.intCount = static_cast<std::size_t>(p - digits.intBegin);
  if (p != end && *p == '.') {
    digits.fracBegin = ++p;
    while (p != end && IsDigit(*p)) ++p;
    digits.fracCount = static_cast<std::size_t>(p - digits.fracBegin);
  }

  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
    const char* q = p + 1;
    bool exponentNegative = false;
    if (q != end && (*q == '+' || *q == '-')) {
      exponentNegative = *q == '-';
      ++q;
    }
    // Without a digit here the letter is not part of the number: exponent 0.
    for (; q != end && IsDigit(*q); ++q) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (*q - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  return RoundDecimal(digits, exponent - static_cast<std::int64_t>(digits.fracCount));
}

// ===================================================================== writing

__extension__ typedef unsigned __int128 UInt128;

constexpr int kFractionBits = 52;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr int kExponentBias = 1023 + kFractionBits;  // value = mantissa * 2^(biased - kExponentBias)
constexpr std::uint64_t kDefaultNaN = 0xFFF8000000000000;

// Longest text: '-', 309 integer digits, '.', two decimals, " %".
constexpr std::size_t kMaxText = 1 + 309 + 3 + 2;

char* WriteUnsigned(char* out, std::uint64_t v) { return std::to_chars(out, out + 20, v).ptr; }

char* WriteDecimals(char* out, unsigned hundredths) {
  *out++ = '.';
  *out++ = static_cast<char>('0' + hundredths / 10);
  *out++ = static_cast<char>('0' + hundredths % 10);
  return out;
}

char* WriteCents(char* out, std::uint64_t cents) {
  out = WriteUnsigned(out, cents / 100);
  return WriteDecimals(out, static_cast<unsigned>(cents % 100));
}

int DigitCount(std::uint64_t v) {
  int n = 1;
  while (n < 20 && v >= kPowersOfTen[n]) ++n;
  return n;
}

// magnitude = mantissa * 2^exponent >= 10^17, an integer whose 17-digit
// rounding drops integer digits, so the decimals are always .00.
char* WriteLargeInteger(char* out, std::uint64_t mantissa, int exponent) {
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

// Writes mantissa * 2^exponent > 0 (mantissa with its hidden bit, a normal
// number) by both rounding steps.
char* WriteMagnitude(char* out, std::uint64_t mantissa, int exponent) {
  if (exponent >= 0) {
    // Integers below 10^17 have at most 17 digits: they are their own
    // 17-digit decimal.
    if (exponent <= 4 && (mantissa << exponent) < kPowersOfTen[17]) {
      return WriteDecimals(WriteUnsigned(out, mantissa << exponent), 0);
    }
    return WriteLargeInteger(out, mantissa, exponent);
  }

  // magnitude = mantissa / 2^k. Below 2^-10 it is under a thousandth, and
  // neither rounding step can reach half a cent.
  const int k = -exponent;
  if (k > 62) return WriteCents(out, 0);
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
    return WriteCents(out, 0);  // below a thousandth
  }

  std::uint64_t cents;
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
  return WriteCents(out, cents);
}

// Writes the amount text of x into out (at least kMaxText bytes); returns its end.
char* WriteAmount(char* out, double x) {
  const std::uint64_t bits = BitsOf(x);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> kFractionBits) & 0x7FF);
  const std::uint64_t fraction = bits & kFractionMask;

  if (biased == 0x7FF) {
    // An old C runtime's "%.2f" named these values 1.#INF, -1.#IND (the
    // default NaN) and 1.#QNAN, and rounded the names at two decimals like
    // digits ("#IN" -> "#J", "#QN" -> "#R"); the amount texts keep that.
    const char* text = fraction == 0 || bits == kDefaultNaN ? (negative ? "-1.#J" : "1.#J")
                                                            : (negative ? "-1.#R" : "1.#R");
    const std::size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
  }
  if (biased == 0 && fraction == 0) return WriteCents(out, 0);  // both zeros: no sign

  if (negative) *out++ = '-';
  if (biased == 0) return WriteCents(out, 0);  // subnormals are far below a thousandth
  return WriteMagnitude(out, fraction | kHiddenBit, biased - kExponentBias);
}

}  // namespace

double ParseAmount(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();

  while (p != end && IsBlank(*p)) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // A number starts with a digit or the point; this also keeps fast_float
  // from reading "inf" and "nan".
  if (p == end || !(IsDigit(*p) || *p == '.')) return 0.0;

  // After the sign, the grammar is that of from_chars except for the exponent
  // letters d and D, and fast_float reads it exactly and without looking at
  // the locale. It does the common case; the rest goes to the exact reader: a
  // d exponent, values beyond the range, and numbers longer than
  // kShortNumber, so that no cap fast_float puts on a long exponent matters.
  double value = 0;
  const fast_float::from_chars_result r = fast_float::from_chars(p, end, value);
  if (r.ec == std::errc::invalid_argument) return 0.0;  // a point without a digit
  const bool exponentD = r.ptr != end && (*r.ptr == 'd' || *r.ptr == 'D');
  if (r.ec != std::errc{} || r.ptr - p > kShortNumber || exponentD) value = ReadNumber(p, end);
  return negative ? -value : value;  // also for zero: -0 keeps its sign
}

std::string FormatAmount(double x) {
  char text[kMaxText];
  return std::string(text, WriteAmount(text, x));
}

std::string FormatPercent(double x) {
  char text[kMaxText];
  char* end = WriteAmount(text, x);
  *end++ = ' ';
  *end++ = '%';
  return std::string(text, end);
}
