#include "amount_text/amount_text.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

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

// Numbers of up to this many bytes go to std::from_chars as they are written.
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
// std::from_chars on a bounded copy of the significant digits
// (locale-independent, exact for any number of digits).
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
  const std::from_chars_result r = std::from_chars(text, out, value);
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

// A nonnegative integer of up to 40 32-bit limbs (1280 bits), least
// significant first: enough for every product the tie test below forms.
class WideInteger {
 public:
  explicit WideInteger(std::uint64_t v) {
    limbs_[0] = static_cast<std::uint32_t>(v);
    limbs_[1] = static_cast<std::uint32_t>(v >> 32);
    size_ = limbs_[1] != 0 ? 2 : 1;
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t kFiveTo13 = 1220703125;  // the largest power of five below 2^32
    for (; exponent >= 13; exponent -= 13) MultiplyBy(kFiveTo13);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    MultiplyBy(rest);
  }

  void ShiftLeft(int bits) {
    const int limbShift = bits / 32;
    const int bitShift = bits % 32;
    limbs_[size_] = 0;
    for (int i = size_; i >= 0; --i) {
      std::uint32_t v = limbs_[i] << bitShift;
      if (bitShift != 0 && i > 0) v |= limbs_[i - 1] >> (32 - bitShift);
      limbs_[i + limbShift] = v;
    }
    for (int i = 0; i < limbShift; ++i) limbs_[i] = 0;
    size_ += limbShift + 1;
    while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
  }

  friend bool operator<(const WideInteger& a, const WideInteger& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i];
    }
    return false;
  }

 private:
  std::uint32_t limbs_[40];
  int size_;
};

// Whether mantissa * 2^exponent < digits * 10^decimalExponent, exactly.
bool IsBelow(std::uint64_t mantissa, int exponent, std::uint64_t digits, int decimalExponent) {
  // Compare mantissa * 2^(exponent - d) with digits * 5^d, d = decimalExponent.
  WideInteger binary(mantissa);
  WideInteger decimal(digits);
  decimal.MultiplyByPowerOfFive(decimalExponent);
  const int shift = exponent - decimalExponent;
  if (shift >= 0) {
    binary.ShiftLeft(shift);
  } else {
    decimal.ShiftLeft(-shift);
  }
  return binary < decimal;
}

// magnitude = mantissa * 2^exponent >= 10^17, an integer whose 17-digit
// rounding drops integer digits, so the decimals are always .00.
char* WriteLargeInteger(char* out, double magnitude, std::uint64_t mantissa, int exponent) {
  // Step 1: the 18 leading digits, correctly rounded (ties to even):
  // magnitude ~ digits18 * 10^q, written as "d.ddddddddddddddddde+XXX".
  char sci[32];
  const char* sciEnd = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 17).ptr;
  std::uint64_t digits18 = static_cast<std::uint64_t>(sci[0] - '0');
  for (int i = 2; i < 19; ++i) digits18 = digits18 * 10 + static_cast<std::uint64_t>(sci[i] - '0');
  int q = 0;
  for (const char* c = sci + 21; c != sciEnd; ++c) q = q * 10 + (*c - '0');
  q -= 17;

  // Step 2: round to 17 digits, half away from zero, on the exact value's
  // 18th digit. The rounded 18th digit r differs from the exact one only when
  // the value lies below digits18 * 10^q, and then the exact one is r - 1:
  // for r in 1..4 and 6..9 both sides of the half agree; for r = 0 the exact
  // digit 9 rounds up to the same 17 digits that 0 rounds down to; only r = 5
  // needs the exact comparison (4 rounds down, 5 rounds up).
  std::uint64_t digits17 = digits18 / 10;
  const unsigned r = static_cast<unsigned>(digits18 % 10);
  if (r > 5 || (r == 5 && !IsBelow(mantissa, exponent, digits18, q))) ++digits17;

  // Step 3: the 17 digits (18 after a carry to 10^17), zeros for the rest.
  out = WriteUnsigned(out, digits17);
  std::memset(out, '0', static_cast<std::size_t>(q + 1));
  out += q + 1;
  return WriteDecimals(out, 0);
}

// Writes mantissa * 2^exponent > 0 (mantissa with its hidden bit, a normal
// number) by both rounding steps.
char* WriteMagnitude(char* out, double magnitude, std::uint64_t mantissa, int exponent) {
  if (exponent >= 0) {
    // Integers below 10^17 have at most 17 digits: they are their own
    // 17-digit decimal.
    if (exponent <= 4 && (mantissa << exponent) < kPowersOfTen[17]) {
      return WriteDecimals(WriteUnsigned(out, mantissa << exponent), 0);
    }
    return WriteLargeInteger(out, magnitude, mantissa, exponent);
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
  const auto bits = std::bit_cast<std::uint64_t>(x);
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
  const double magnitude = std::bit_cast<double>(bits & ~(std::uint64_t{1} << 63));
  return WriteMagnitude(out, magnitude, fraction | kHiddenBit, biased - kExponentBias);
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
  // A number starts with a digit or the point; this also keeps std::from_chars
  // from reading "inf" and "nan".
  if (p == end || !(IsDigit(*p) || *p == '.')) return 0.0;

  // After the sign, the grammar is that of std::from_chars except for the
  // exponent letters d and D, and from_chars reads it exactly and without
  // looking at the locale. It does the common case; the rest goes to the
  // exact reader: a d exponent, values beyond the range, and numbers longer
  // than kShortNumber, so that no cap from_chars may put on a long exponent
  // matters.
  double value = 0;
  const std::from_chars_result r = std::from_chars(p, end, value);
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
