// Reading figures: ReadAmount and ParseAmount (see amount_text.h).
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

bool IsDigit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'} < 10; }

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

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether a thousands group starts at p: a comma and exactly three digits.
bool IsGroupAt(const char* p, const char* const end) {
  return end - p >= 4 && p[0] == ',' && IsDigit(p[1]) && IsDigit(p[2]) && IsDigit(p[3]) &&
         (end - p == 4 || !IsDigit(p[4]));
}

// The digits of a number: those before the point (the first `firstGroup` of
// them together, the rest in groups of three after a comma each), then those
// after it.
struct DigitRun {
  const char* intBegin;
  std::size_t intCount;
  std::size_t firstGroup;
  const char* fracBegin;
  std::size_t fracCount;

  std::size_t size() const { return intCount + fracCount; }
  char operator[](std::size_t i) const {
    if (i < firstGroup) return intBegin[i];
    if (i < intCount) {
      const std::size_t grouped = i - firstGroup;
      return intBegin[firstGroup + grouped / 3 * 4 + 1 + grouped % 3];
    }
    return fracBegin[i - intCount];
  }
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

// Up to 15 digits make an integer below 2^53, and 10^0 to 10^22 are doubles:
// then one IEEE multiplication or division rounds the decimal correctly.
constexpr std::size_t kExactDigits = amount_text_detail::kPlainDigits;
constexpr int kExactPowers = 22;
constexpr double kPowersOfTenAsDoubles[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Numbers of up to this many bytes go to fast_float as they are written.
constexpr std::ptrdiff_t kShortNumber = 64;

// Whether c may continue a number: a digit, '.', ',', '+', '-', e, E, d, D
// (one bit each in two 64-bit masks of the ASCII codes).
bool MayContinueNumber(char c) {
  constexpr std::uint64_t kBelow64 = 0x03FF'7800'0000'0000;  // '+' ',' '-' '.' and '0' to '9'
  constexpr std::uint64_t kFrom64 = 0x0000'0030'0000'0030;   // 'D' 'E' and 'd' 'e'
  const auto u = static_cast<unsigned char>(c);
  return u < 64 ? (kBelow64 >> u) & 1 : u < 128 && ((kFrom64 >> (u - 64)) & 1);
}

// The value of up to kExactDigits digits of `digits`, commas skipped.
std::uint64_t SmallInteger(const DigitRun& digits) {
  std::uint64_t n = 0;
  const char* const intEnd = digits.intBegin + digits.firstGroup + (digits.intCount - digits.firstGroup) / 3 * 4;
  for (const char* c = digits.intBegin; c != intEnd; ++c) {
    if (*c != ',') n = n * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  for (std::size_t i = 0; i < digits.fracCount; ++i) n = n * 10 + static_cast<std::uint64_t>(digits.fracBegin[i] - '0');
  return n;
}

// Reads the common figure that starts at `start`: a plain figure (see
// ReadPlainFigure) after which nothing could continue the number. Looked for
// in the first kExactDigits + 1 bytes: sixteen digits are too many, and if the
// number goes on, the byte after them says so. Returns its end, or nullptr
// (value untouched) for any other text.
const char* ReadCommonFigure(const char* const start, const char* const end, double& value) {
  const char* const limit = end - start > static_cast<std::ptrdiff_t>(kExactDigits) + 1 ? start + kExactDigits + 1 : end;
  const char* q = start;
  while (q != limit && (IsDigit(*q) || *q == '.')) ++q;
  if (q != end && MayContinueNumber(*q)) return nullptr;
  return ReadPlainFigure(std::string_view(start, static_cast<std::size_t>(q - start)), value) ? q : nullptr;
}

// Reads any other unsigned number that starts at p, in one pass over its text
// whatever its length; returns its end, or nullptr when no digit is there.
// Kept out of the common figure's way.
[[gnu::noinline]] const char* ReadNumber(const char* const start, const char* const end, double& value) {
  // Most other numbers: fast_float, which reads the grammar of from_chars
  // exactly, over at most kShortNumber bytes. Its number is the whole number when the
  // byte after it cannot continue one; otherwise (a longer number, a d
  // exponent, a comma that may start a group, a letter without an exponent)
  // the number is read below.
  if (start != end && (IsDigit(*start) || *start == '.')) {
    const char* const window = end - start > kShortNumber ? start + kShortNumber : end;
    const fast_float::from_chars_result r = fast_float::from_chars(start, window, value);
    if (r.ec == std::errc{} && (r.ptr == end || !MayContinueNumber(*r.ptr))) return r.ptr;
  }
  const char* p = start;
  DigitRun digits{p, 0, 0, p, 0};
  while (p != end && IsDigit(*p)) ++p;
  digits.firstGroup = static_cast<std::size_t>(p - start);
  digits.intCount = digits.firstGroup;
  if (digits.firstGroup >= 1 && digits.firstGroup <= 3 && *start != '0') {
    for (; IsGroupAt(p, end); p += 4) digits.intCount += 3;
  }
  if (p != end && *p == '.') {
    digits.fracBegin = ++p;
    while (p != end && IsDigit(*p)) ++p;
    digits.fracCount = static_cast<std::size_t>(p - digits.fracBegin);
  }
  if (digits.size() == 0) return nullptr;  // a point without a digit

  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
    const char* q = p + 1;
    bool exponentNegative = false;
    if (q != end && (*q == '+' || *q == '-')) {
      exponentNegative = *q == '-';
      ++q;
    }
    // Without a digit here the letter is not part of the number: exponent 0.
    if (q != end && IsDigit(*q)) {
      for (; q != end && IsDigit(*q); ++q) {
        if (exponent < kExponentCap) exponent = exponent * 10 + (*q - '0');
      }
      if (exponentNegative) exponent = -exponent;
      p = q;
    }
  }
  exponent -= static_cast<std::int64_t>(digits.fracCount);

  if (digits.size() <= kExactDigits && exponent >= -kExactPowers && exponent <= kExactPowers) {
    const auto n = static_cast<double>(SmallInteger(digits));  // exact
    value = exponent < 0 ? n / kPowersOfTenAsDoubles[-exponent] : n * kPowersOfTenAsDoubles[exponent];
  } else {
    value = RoundDecimal(digits, exponent);
  }
  return p;
}

}  // namespace

const char* ReadAmount(const char* first, const char* last, double& value) {
  if (ReadPlainFigure(std::string_view(first, static_cast<std::size_t>(last - first)), value)) return last;
  const char* p = first;
  while (p != last && IsBlank(*p)) ++p;
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  double magnitude = 0;
  const char* end = ReadCommonFigure(p, last, magnitude);
  if (end == nullptr) end = ReadNumber(p, last, magnitude);
  if (end == nullptr) {
    value = 0.0;
    return first;
  }
  value = negative ? -magnitude : magnitude;  // also for zero: -0 keeps its sign
  return end;
}

double ParseAmount(std::string_view text) {
  double value;
  ReadAmount(text.data(), text.data() + text.size(), value);
  return value;
}
