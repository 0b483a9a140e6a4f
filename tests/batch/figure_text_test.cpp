// The planner's fast figure texts against FormatAmount: the same text for
// every double the fast path takes, and the hand-over for the rest; and the
// value read back from that text against ParseAmount, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "amount_text/amount_text.h"
#include "batch/figure_text.h"

namespace {

std::string Hex(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

// Checks one double; counts those the fast path wrote itself.
void Check(double x, long& fast) {
  ASSERT_EQ(std::bit_cast<std::uint64_t>(ShownAmount(x)), std::bit_cast<std::uint64_t>(ParseAmount(FormatAmount(x))))
      << Hex(x);
  char out[kShortFigureRoom];
  const std::size_t length = ShortAmountText(x, out);
  if (length > 0) {
    ++fast;
    ASSERT_EQ(std::string(out, length), FormatAmount(x)) << Hex(x);
  }
}

TEST(FigureText, NamedCases) {
  const double cases[] = {0.0,     -0.0,    0.125,  0.625,    0.995,   1.115,     2.675,    1.005,
                          0.005,   0.004,   -0.001, 3625.125, 1234.5,  -12,       5000.01,  0.15000000000000002,
                          1e9,     -1e9,    999999999.99, 999999999.995, 1e-320,  -1e-320,  81360.96,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(), 1e23,   562949953421312.125};
  long fast = 0;
  for (double x : cases) Check(x, fast);
  EXPECT_GT(fast, 10);
}

// Whole cents and the half cents between them with their neighbours a few
// units in the last place away, where the two roundings could part.
TEST(FigureText, CentsHalfCentsAndTheirNeighbours) {
  std::mt19937_64 random(11);
  long fast = 0;
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t cents = random() % 100000000000ull;  // up to 1e9 yuan
    for (double base : {static_cast<double>(cents) / 100, (static_cast<double>(cents) + 0.5) / 100}) {
      double x = base;
      for (int step = 0; step < 3; ++step) x = std::nextafter(x, 0.0);
      for (int step = 0; step < 7; ++step, x = std::nextafter(x, 2e9)) {
        Check(x, fast);
        Check(-x, fast);
      }
    }
  }
  EXPECT_GT(fast, 3000000);
}

// Random doubles of every size up to beyond the fast range, as sums and
// products of the tax arithmetic give them.
TEST(FigureText, RandomDoubles) {
  std::mt19937_64 random(12);
  long fast = 0;
  for (int i = 0; i < 3000000; ++i) {
    const double magnitude = std::ldexp(static_cast<double>(random() >> 11), -53);  // [0, 1)
    const int exponent = static_cast<int>(random() % 45) - 14;                       // 1e-14 .. 1e30
    const double x = magnitude * std::pow(10.0, exponent) * (random() % 2 ? -1 : 1);
    Check(x, fast);
    Check(std::bit_cast<double>(random()), fast);  // any bit pattern, NaNs included
  }
  EXPECT_GT(fast, 1000000);
}

}  // namespace
