// The reference itself: its exact decimal expansion against the digits that
// std::to_chars gives with enough precision to be exact (767 significant
// digits hold any double), and its midpoint check on known neighbours.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "tests/amount_text/test_support.h"
#include "tests/amount_text/double_text.h"
#include "tests/amount_text/reference/bit_cast.h"

namespace {

// The exact digits of |x| from to_chars, as a Decimal.
Decimal ToCharsDecimal(double x) {
  char text[800];
  const char* end = DoubleToCharsScientific(text, text + sizeof text, std::fabs(x), 766);
  const std::string s(text, static_cast<std::size_t>(end - text));
  const std::size_t e = s.find('e');
  const std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  const int exponent = std::stoi(s.substr(e + 1));
  return NormalizedDecimal(digits, exponent + 1 - static_cast<std::int64_t>(digits.size()));
}

TEST(Reference, ExactDecimalMatchesToChars) {
  std::mt19937_64 random(3);
  std::uint64_t failures = 0;
  for (std::uint64_t i = 0; i < RunSize(20'000); ++i) {
    const double x = BitCast<double>(random());
    if (!std::isfinite(x) || x == 0) continue;
    const Decimal mine = ExactDecimal(x);
    const Decimal theirs = ToCharsDecimal(x);
    if (Compare(mine, theirs) != 0 || mine.digits != theirs.digits) {
      if (++failures <= 5) ADD_FAILURE() << DoubleText(x) << "\n  " << ToString(mine) << "\n  " << ToString(theirs);
    }
  }
  EXPECT_EQ(failures, 0U);
}

TEST(Reference, ExactDecimalSmallCases) {
  EXPECT_EQ(ToString(ExactDecimal(0.5)), "0.5e0");
  EXPECT_EQ(ToString(ExactDecimal(1200.0)), "0.12e4");
  EXPECT_EQ(ToString(ExactDecimal(0x1p-3)), "0.125e0");
  EXPECT_EQ(ToString(ExactDecimal(std::uint64_t{3}, -1)), "0.15e1");
  EXPECT_EQ(ToString(ExactDecimal(0.0)), "0");
}

TEST(Reference, CheckParsedRejectsNeighbours) {
  EXPECT_EQ(CheckParsed("0.1", 0x1.999999999999ap-4), "");
  EXPECT_NE(CheckParsed("0.1", 0x1.9999999999999p-4), "");
  EXPECT_NE(CheckParsed("0.1", 0x1.999999999999bp-4), "");
  EXPECT_NE(CheckParsed("-0.1", 0x1.999999999999ap-4), "");
  EXPECT_NE(CheckParsed("9007199254740993", 9007199254740994.0), "");  // tie: the even one wins
  EXPECT_NE(CheckParsed("1e400", 0x1.fffffffffffffp+1023), "");
  EXPECT_NE(CheckParsed("abc", -0.0), "");
  EXPECT_NE(CheckParsed("2.4703282292062327e-324", 0x1p-1074), "");
}

}  // namespace
