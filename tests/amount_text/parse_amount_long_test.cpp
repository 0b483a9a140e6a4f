// ParseAmount on long texts: a million digits, hundreds of leading zeros,
// exponents longer than any integer type, and the exact midpoints between
// adjacent doubles followed by a million more digits, where only the last one
// decides the rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "tests/amount_text/random_values.h"
#include "tests/amount_text/test_support.h"
#include "amount_text/amount_text.h"
#include "tests/amount_text/reference/bit_cast.h"

namespace {

constexpr std::size_t kMillion = 1'000'000;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct LongCase {
  const char* name;
  std::string text;
  double value;
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }
std::string Repeat(const std::string& piece, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += piece;
  return text;
}

TEST(ParseAmountLong, Table) {
  const LongCase cases[] = {
      {"million_digit_integer_overflows", "1" + Repeat('0', kMillion), kInfinity},
      {"million_digits_scaled_back", "1" + Repeat('0', kMillion) + "e-1000000", 1.0},
      {"million_zeros_then_one_scaled_up", "0." + Repeat('0', kMillion) + "1e1000000", 0x1.999999999999ap-4},
      {"million_zeros_then_one", "0." + Repeat('0', kMillion) + "1", 0.0},
      {"negative_million_zeros", "-0." + Repeat('0', kMillion), -0.0},
      {"hundreds_of_leading_zeros", Repeat('0', 500) + "1.5", 1.5},
      {"leading_zeros_in_fraction", "0." + Repeat('0', 300) + "1e300", 0x1.999999999999ap-4},
      {"long_fraction_of_nines", "0." + Repeat('9', kMillion), 1.0},
      {"long_fraction_of_threes", "0." + Repeat('3', kMillion), 0x1.5555555555555p-2},
      {"one_then_million_zeros_then_one", "1." + Repeat('0', kMillion) + "1", 1.0},
      {"long_exponent", "1e" + Repeat('9', 1000), kInfinity},
      {"many_thousands_groups", "1" + Repeat(",000", 100) + ".5e-300", 1.0},
      {"million_digits_in_groups", "1" + Repeat(",000", kMillion / 3), kInfinity},
      {"long_negative_exponent", "1e-" + Repeat('9', 1000), 0.0},
      {"long_exponent_of_zero", "0e" + Repeat('9', 1000), 0.0},
      {"long_exponent_leading_zeros", "1.5e" + Repeat('0', 1000) + "2", 150.0},
      {"long_mantissa_long_exponent", Repeat('1', kMillion) + "e-" + Repeat('9', 30), 0.0},
      {"digits_cancel_exponent", "0." + Repeat('0', 999'999) + "17976931348623157e1000308", 0x1.fffffffffffffp+1023},
  };
  for (const LongCase& c : cases) {
    EXPECT_SAME_BITS(ParseAmount(c.text), c.value) << c.name;
    EXPECT_EQ(CheckParsed(c.text, c.value), "") << c.name;
  }
}

// "digits" as "0.digits e exponent".
std::string ScientificText(const Decimal& d) { return "0." + d.digits + "e" + std::to_string(d.exponent); }

// The exact midpoint above the positive finite double r (r < largest).
Decimal MidpointAbove(double r) {
  const auto bits = BitCast<std::uint64_t>(r);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int e = biased == 0 ? -1074 : biased - 1075;
  return ExactDecimal(2 * m + 1, e - 1);
}

// The four texts around the midpoint above `low`: the midpoint itself rounds
// to the even neighbour, and so do its digits followed by `tailLength` zeros;
// followed by those zeros and a 1 it rounds up; with its last digit lowered
// and `tailLength` nines after it, down.
void CheckAroundMidpoint(double low, std::size_t tailLength) {
  const double high = std::nextafter(low, kInfinity);
  const double even = (BitCast<std::uint64_t>(low) % 2 == 0) ? low : high;
  const Decimal mid = MidpointAbove(low);
  const std::string exponent = "e" + std::to_string(mid.exponent);
  const std::string tie = "0." + mid.digits;
  std::string lowered = mid.digits;
  --lowered.back();  // the last digit is never 0
  const struct {
    const char* name;
    std::string text;
    double value;
  } texts[] = {
      {"tie", tie + exponent, even},
      {"tie_then_zeros", tie + Repeat('0', tailLength) + exponent, even},
      {"tie_then_zeros_then_one", tie + Repeat('0', tailLength) + "1" + exponent, high},
      {"just_below_tie", "0." + lowered + Repeat('9', tailLength) + exponent, low},
  };
  for (const auto& t : texts) {
    EXPECT_SAME_BITS(ParseAmount(t.text), t.value) << t.name << " between " << DoubleText(low) << " and "
                                                   << DoubleText(high) << ", midpoint " << ScientificText(mid);
  }
}

TEST(ParseAmountLong, MidpointsFollowedByAMillionDigits) {
  std::mt19937_64 random(7);
  for (std::uint64_t i = 0; i < RunSize(40); ++i) {
    double low;
    do {
      low = BitCast<double>(random() >> 1);  // positive
    } while (!std::isfinite(low) || low == std::numeric_limits<double>::max());
    CheckAroundMidpoint(low, kMillion);
  }
}

// The midpoints with the most significant digits (768) lie between 2^-1022
// and 2^-1021, where the digits kept for the rounding must all count.
TEST(ParseAmountLong, LongestMidpoints) {
  for (const double low : {0x0.fffffffffffffp-1022, 0x1p-1022, 0x1.0000000000001p-1022, 0x1.8p-1022,
                           0x1.ffffffffffffep-1022, 0x1.fffffffffffffp-1022, 0x1p-1074, 0x0.8p-1022}) {
    CheckAroundMidpoint(low, kMillion);
  }
  RandomValues random(8);
  const auto first = BitCast<std::uint64_t>(0x1p-1023);
  const auto last = BitCast<std::uint64_t>(0x1p-1020);
  for (std::uint64_t i = 0; i < RunSize(2000); ++i) {
    CheckAroundMidpoint(BitCast<double>(random.Between(first, last)), 100);
  }
}

// The overflow threshold, halfway between the largest double and 2^1024,
// rounds to infinity; anything below it to the largest double.
TEST(ParseAmountLong, OverflowThreshold) {
  const Decimal threshold = ExactDecimal((std::uint64_t{1} << 54) - 1, 970);
  std::string below = threshold.digits;
  --below.back();
  const std::string exponent = "e" + std::to_string(threshold.exponent);
  EXPECT_SAME_BITS(ParseAmount("0." + threshold.digits + exponent), kInfinity);
  EXPECT_SAME_BITS(ParseAmount("-0." + threshold.digits + exponent), -kInfinity);
  EXPECT_SAME_BITS(ParseAmount("0." + below + Repeat('9', kMillion) + exponent), 0x1.fffffffffffffp+1023);
}

}  // namespace
