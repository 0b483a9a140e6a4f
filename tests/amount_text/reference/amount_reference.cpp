#include "tests/amount_text/reference/amount_reference.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include "tests/amount_text/reference/bit_cast.h"

namespace {

// Adds one to a string of decimal digits; returns true when it carried out of
// the first digit (the string is then all zeros).
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// The NaN that an invalid operation produces on this machine, found by doing one.
std::uint64_t InvalidOperationNaN() {
  volatile double infinity = std::numeric_limits<double>::infinity();
  const double nan = infinity - infinity;
  return BitCast<std::uint64_t>(nan);
}

}  // namespace

std::string ReferenceFormatAmount(double x) {
  if (std::isinf(x)) return std::signbit(x) ? "-1.#J" : "1.#J";
  if (std::isnan(x)) {
    if (BitCast<std::uint64_t>(x) == InvalidOperationNaN()) return "-1.#J";
    return std::signbit(x) ? "-1.#R" : "1.#R";
  }
  if (x == 0) return "0.00";
  const Decimal exact = ExactDecimal(x);

  // Step 1: 17 significant digits; the 18th digit of the exact value decides.
  std::string significant = exact.digits;
  significant.resize(18, '0');
  const bool up = significant[17] >= '5';
  significant.resize(17);
  std::int64_t position = exact.exponent;  // value = 0.significant * 10^position
  if (up && Increment(significant)) {
    significant = "1" + significant.substr(0, 16);
    ++position;
  }

  // Step 2: the digits of that decimal from its highest place (at least the
  // units) down to the thousandths; zeros beyond the 17 digits.
  std::string fixed;
  const std::int64_t highest = position - 1 > 0 ? position - 1 : 0;
  for (std::int64_t place = highest; place >= -3; --place) {
    const std::int64_t index = position - 1 - place;
    fixed += index >= 0 && index < 17 ? significant[static_cast<std::size_t>(index)] : '0';
  }
  const bool centUp = fixed.back() >= '5';
  fixed.pop_back();
  if (centUp && Increment(fixed)) fixed = "1" + fixed;

  const std::size_t firstNonzero = fixed.find_first_not_of('0');
  const std::size_t integerDigits = fixed.size() - 2;
  std::string integerPart =
      firstNonzero < integerDigits ? fixed.substr(firstNonzero, integerDigits - firstNonzero) : "0";
  return (std::signbit(x) ? "-" : "") + integerPart + "." + fixed.substr(integerDigits);
}

ReadNumber ReferenceReadNumber(std::string_view text) {
  // States of the reader, and the character classes that move between them.
  // kGroup1 to kGroup3: one to three digits, the first not 0, that a comma may
  // follow; kInteger: digits that no comma continues; kComma to kGrouped: a
  // comma and the one to three digits after it.
  enum State {
    kStart, kSign, kGroup1, kGroup2, kGroup3, kInteger, kComma, kComma1, kComma2, kGrouped,
    kBarePoint, kFraction, kLetter, kExponentSign, kExponent, kStop
  };
  enum Class { kBlank, kPlusMinus, kZero, kDigit, kPoint, kExponentLetter, kCommaByte, kOther };
  static constexpr State kNext[kStop][8] = {
      //               blank   +/-            0          1-9        point       e/E/d/D  ,        other
      /*kStart*/ {kStart, kSign, kInteger, kGroup1, kBarePoint, kStop, kStop, kStop},
      /*kSign*/ {kStop, kStop, kInteger, kGroup1, kBarePoint, kStop, kStop, kStop},
      /*kGroup1*/ {kStop, kStop, kGroup2, kGroup2, kFraction, kLetter, kComma, kStop},
      /*kGroup2*/ {kStop, kStop, kGroup3, kGroup3, kFraction, kLetter, kComma, kStop},
      /*kGroup3*/ {kStop, kStop, kInteger, kInteger, kFraction, kLetter, kComma, kStop},
      /*kInteger*/ {kStop, kStop, kInteger, kInteger, kFraction, kLetter, kStop, kStop},
      /*kComma*/ {kStop, kStop, kComma1, kComma1, kStop, kStop, kStop, kStop},
      /*kComma1*/ {kStop, kStop, kComma2, kComma2, kStop, kStop, kStop, kStop},
      /*kComma2*/ {kStop, kStop, kGrouped, kGrouped, kStop, kStop, kStop, kStop},
      /*kGrouped*/ {kStop, kStop, kStop, kStop, kFraction, kLetter, kComma, kStop},
      /*kBarePoint*/ {kStop, kStop, kFraction, kFraction, kStop, kStop, kStop, kStop},
      /*kFraction*/ {kStop, kStop, kFraction, kFraction, kStop, kLetter, kStop, kStop},
      /*kLetter*/ {kStop, kExponentSign, kExponent, kExponent, kStop, kStop, kStop, kStop},
      /*kExponentSign*/ {kStop, kStop, kExponent, kExponent, kStop, kStop, kStop, kStop},
      /*kExponent*/ {kStop, kStop, kExponent, kExponent, kStop, kStop, kStop, kStop},
  };
  auto classOf = [](unsigned char c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return kBlank;
    if (c == '+' || c == '-') return kPlusMinus;
    if (c == '0') return kZero;
    if (c >= '1' && c <= '9') return kDigit;
    if (c == '.') return kPoint;
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') return kExponentLetter;
    if (c == ',') return kCommaByte;
    return kOther;
  };
  // A number may end in these states; the longest such prefix is the number.
  // A group after a comma has exactly three digits: a fourth one right after
  // it undoes the group, so the number ends before its comma.
  auto accepting = [&text](State s, std::size_t next) {
    if (s == kGrouped) return next == text.size() || text[next] < '0' || text[next] > '9';
    return s == kGroup1 || s == kGroup2 || s == kGroup3 || s == kInteger || s == kFraction || s == kExponent;
  };

  State state = kStart;
  std::size_t acceptedEnd = 0;
  bool accepted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    state = kNext[state][classOf(static_cast<unsigned char>(text[i]))];
    if (state == kStop) break;
    if (accepting(state, i + 1)) {
      accepted = true;
      acceptedEnd = i + 1;
    }
  }
  ReadNumber read;
  if (!accepted) return read;
  read.found = true;
  read.end = acceptedEnd;

  // Walk the accepted prefix again, collecting the pieces.
  std::string digits;
  std::int64_t fractionDigits = 0;
  std::int64_t exponent = 0;
  bool inFraction = false, inExponent = false, exponentNegative = false;
  constexpr std::int64_t kClamp = 1'000'000'000'000;  // far beyond any test text's length
  for (std::size_t i = 0; i < acceptedEnd; ++i) {
    const char c = text[i];
    if (inExponent) {
      if (c == '-') exponentNegative = true;
      if (c >= '0' && c <= '9' && exponent < kClamp) exponent = exponent * 10 + (c - '0');
    } else if (c == '-') {
      read.negative = true;
    } else if (c == '.') {
      inFraction = true;
    } else if (c >= '0' && c <= '9') {
      digits += c;
      if (inFraction) ++fractionDigits;
    } else if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      inExponent = true;
    }
  }
  if (exponentNegative) exponent = -exponent;
  read.value = NormalizedDecimal(std::move(digits), exponent - fractionDigits);
  return read;
}

std::string CheckParsed(std::string_view text, double result) {
  const ReadNumber read = ReferenceReadNumber(text);
  auto wrong = [&](const std::string& why) {
    return "got " + DoubleText(result) + ": " + why + "; read " + (read.negative ? "-" : "+") +
           ToString(read.value);
  };
  if (std::isnan(result)) return wrong("a NaN");
  if (!read.found) {
    return BitCast<std::uint64_t>(result) == 0 ? "" : wrong("no number, expected +0");
  }
  if (std::signbit(result) != read.negative) return wrong("wrong sign");

  const double r = std::fabs(result);
  const Decimal& v = read.value;
  if (v.IsZero()) return r == 0 ? "" : wrong("expected a zero");

  // The doubles adjacent to r and the exact midpoints between them.
  const auto bits = BitCast<std::uint64_t>(r);
  if (std::isinf(r)) {
    // Rounds to infinity at and beyond the midpoint above the largest double.
    const Decimal threshold = ExactDecimal((std::uint64_t{1} << 54) - 1, 970);
    return Compare(v, threshold) >= 0 ? "" : wrong("below the overflow threshold " + ToString(threshold));
  }
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int e = biased == 0 ? -1074 : biased - 1075;

  const Decimal above = ExactDecimal(2 * m + 1, e - 1);
  Decimal below;  // stays zero for r = 0: nothing lies below
  if (m != 0) {
    const bool binadeStart = m == (std::uint64_t{1} << 52) && biased > 1;  // the gap below is half as wide
    below = binadeStart ? ExactDecimal(4 * m - 1, e - 2) : ExactDecimal(2 * m - 1, e - 1);
  }
  const bool even = m % 2 == 0;
  const int cAbove = Compare(v, above);
  const int cBelow = m == 0 ? 1 : Compare(v, below);
  if (cAbove > 0 || (cAbove == 0 && !even)) return wrong("at or above the midpoint " + ToString(above));
  if (cBelow < 0 || (cBelow == 0 && !even)) return wrong("at or below the midpoint " + ToString(below));
  return "";
}

std::string CheckRead(std::string_view text, double result, std::size_t length) {
  const std::string problem = CheckParsed(text, result);
  if (!problem.empty()) return problem;
  const std::size_t end = ReferenceReadNumber(text).end;
  if (length == end) return "";
  return "the number ends after " + std::to_string(length) + " bytes, expected " + std::to_string(end);
}

std::string DoubleText(double x) {
  char hex[64];
  std::snprintf(hex, sizeof hex, "%a", x);
  // 17 significant digits read back as the same double (printf has them on every
  // target; std::to_chars for doubles is missing from emscripten's C++ library).
  char decimal[64];
  std::snprintf(decimal, sizeof decimal, "%.17g", x);
  return std::string(hex) + " (" + decimal + ")";
}
