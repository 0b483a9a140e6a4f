// FormatAmount and the two-step DecideQuickAmount and WriteQuickAmount
// against the exact reference on millions of doubles, and
// ShownAmount against reading that text back, on doubles chosen
// where the rules are hard: anywhere in the range, next to half cents, where
// the 17th digit lies at or above the cents, at exact ties of the 17-digit
// step, next to powers of ten and among the tiny values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/amount_text/random_values.h"
#include "tests/amount_text/test_support.h"
#include "amount_text/amount_text.h"
#include "tests/amount_text/reference/bit_cast.h"

namespace {

// Compares each value with the reference and reports the first few misses.
class ReferenceCheck {
 public:
  void operator()(double x) {
    ++checked_;
    const std::string expected = ReferenceFormatAmount(x);
    const std::string actual = FormatAmount(x);
    // The shown value, found without the text where the cents are known.
    const double shown = ShownAmount(x);
    const double readBack = ParseAmount(expected);
    // The two-step form, where it takes x, into a room of exactly its size.
    std::string quick = expected;
    if (QuickAmount amount; DecideQuickAmount(x, amount)) {
      ++quickTaken_;
      char room[kQuickAmountRoom];
      quick.assign(room, WriteQuickAmount(room, amount));
    }
    if (actual == expected && quick == expected && BitCast<std::uint64_t>(shown) == BitCast<std::uint64_t>(readBack)) {
      return;
    }
    if (++failures_ <= 10) {
      ADD_FAILURE() << "FormatAmount(" << DoubleText(x) << ")\n  is       " << actual << "\n  expected "
                    << expected << "\n  WriteQuickAmount wrote " << quick << "\n  ShownAmount is "
                    << DoubleText(shown) << ", expected " << DoubleText(readBack);
    }
  }
  std::uint64_t QuickTaken() const { return quickTaken_; }
  // The value and its neighbours up to `ulps` steps away on both sides.
  void WithNeighbours(double x, int ulps) {
    (*this)(x);
    double up = x, down = x;
    for (int i = 0; i < ulps; ++i) {
      up = std::nextafter(up, std::numeric_limits<double>::infinity());
      down = std::nextafter(down, -std::numeric_limits<double>::infinity());
      (*this)(up);
      (*this)(down);
    }
  }
  ~ReferenceCheck() {
    EXPECT_EQ(failures_, 0U) << "of " << checked_ << " values";
  }

 private:
  std::uint64_t checked_ = 0;
  std::uint64_t failures_ = 0;
  std::uint64_t quickTaken_ = 0;
};

// Every bit pattern is as likely: infinities, NaNs, subnormals and both signs
// in their share.
TEST(FormatAmountReference, RandomBitPatterns) {
  ReferenceCheck check;
  RandomValues random(20240601);
  for (std::uint64_t i = 0; i < RunSize(1'000'000); ++i) check(BitCast<double>(random.Bits()));
}

// k/1000 lies on or next to a half cent when k is odd; a single rounding of
// the double and the two-step rule part exactly here.
TEST(FormatAmountReference, NextToHalfCents) {
  ReferenceCheck check;
  RandomValues random(20240602);
  for (std::uint64_t k = 0; k < RunSize(1'000'000); ++k) check.WithNeighbours(static_cast<double>(k) / 1000, 1);
  for (std::uint64_t i = 0; i < RunSize(1'000'000); ++i) {
    const auto k = static_cast<double>(random.Between(0, 1'000'000'000));
    check.WithNeighbours((i % 2 == 0 ? k : -k) / 1000, 1);
  }
}

// Half cents of large amounts, up to where the 17th digit is the cent.
TEST(FormatAmountReference, NextToHalfCentsOfLargeAmounts) {
  ReferenceCheck check;
  RandomValues random(20240603);
  for (std::uint64_t i = 0; i < RunSize(500'000); ++i) {
    const auto cents = static_cast<double>(random.Between(0, 100'000'000'000'000'000));
    check.WithNeighbours((cents + 0.5) / 100, 2);
  }
}

// 10^15 to 10^17: the 17-digit step rounds to cents, tenths or units.
TEST(FormatAmountReference, FifteenToSeventeenIntegerDigits) {
  ReferenceCheck check;
  RandomValues random(20240604);
  const auto low = BitCast<std::uint64_t>(1e14);
  const auto high = BitCast<std::uint64_t>(1e18);
  for (std::uint64_t i = 0; i < RunSize(1'000'000); ++i) check(BitCast<double>(random.Between(low, high)));
}

// Values with exactly 18 significant digits, the last a 5: n + j/2^s with n
// of 18 - s digits and j odd. The 17-digit step is an exact tie there, and
// half away from zero differs from ties to even.
TEST(FormatAmountReference, ExactTiesOfTheSeventeenDigitStep) {
  ReferenceCheck check;
  RandomValues random(20240605);
  for (std::uint64_t i = 0; i < RunSize(500'000); ++i) {
    const int s = static_cast<int>(random.Between(3, 9));
    const int p = 18 - s;
    const double n = static_cast<double>(random.Between(static_cast<std::uint64_t>(std::pow(10, p - 1)),
                                                        static_cast<std::uint64_t>(std::pow(10, p)) - 1));
    const double j = static_cast<double>(2 * random.Between(0, (std::uint64_t{1} << (s - 1)) - 1) + 1);
    check(n + std::ldexp(j, -s));  // exact: n * 2^s + j < 2^53
  }
}

// Powers of ten, and the points half a cent below them, with neighbours:
// carries through all the digits.
TEST(FormatAmountReference, NextToPowersOfTen) {
  ReferenceCheck check;
  for (int p = -4; p <= 308; ++p) {
    const double power = std::pow(10.0, p);
    check.WithNeighbours(power, 50);
    check.WithNeighbours(-power, 3);
    if (p >= -2 && p <= 17) check.WithNeighbours(power - 0.005, 50);
  }
}

// Integers n * 10^k of 18 digits and more: their leading digits divided off
// leave no fraction, where an estimate of the quotient from below needs the
// exact digits.
TEST(FormatAmountReference, MultiplesOfLargePowersOfTen) {
  ReferenceCheck check;
  RandomValues random(20240608);
  for (std::uint64_t i = 0; i < RunSize(200'000); ++i) {
    const int k = static_cast<int>(random.Between(1, 22));
    const auto fiveToK = static_cast<std::uint64_t>(std::pow(5.0, k));  // exact: 5^22 < 2^53
    const std::uint64_t n = random.Between(1, ((std::uint64_t{1} << 53) - 1) / fiveToK);
    check.WithNeighbours(std::ldexp(static_cast<double>(n * fiveToK), k), 1);  // n * 10^k exactly
  }
}

TEST(FormatAmountReference, TinyValuesAndSubnormals) {
  ReferenceCheck check;
  RandomValues random(20240606);
  const auto low = BitCast<std::uint64_t>(0.0);
  const auto thousandth = BitCast<std::uint64_t>(0.001);
  const auto tenth = BitCast<std::uint64_t>(0.1);
  for (std::uint64_t i = 0; i < RunSize(200'000); ++i) {
    check(BitCast<double>(random.Between(low, BitCast<std::uint64_t>(0x1p-1022))));
    check(-BitCast<double>(random.Between(low, thousandth)));
    check(BitCast<double>(random.Between(thousandth, tenth)));
  }
  check.WithNeighbours(0.005, 100);
  check.WithNeighbours(-0.005, 100);
  check.WithNeighbours(0x1p-10, 10);  // where the integer path starts to be used
}

// The edges of the common amounts' quick path: 100 |x| a thousandth of a
// cent either side of a half cent (where the path gives way to the exact
// rule), and amounts next to 10^9 (where it stops).
TEST(FormatAmountReference, EdgesOfTheQuickPath) {
  ReferenceCheck check;
  RandomValues random(20240609);
  for (std::uint64_t i = 0; i < RunSize(500'000); ++i) {
    const auto cents = static_cast<double>(random.Between(0, 99'999'999'999));
    const double offset = (i % 2 == 0 ? 1 : -1) * random.Uniform(0.0009, 0.0011);
    const double x = (cents + 0.5 + offset) / 100;
    check.WithNeighbours(i % 4 < 2 ? x : -x, 1);
    const double nearBillion = 1e9 + random.Uniform(-1, 1);
    check(i % 2 == 0 ? nearBillion : -nearBillion);
  }
  check.WithNeighbours(1e9, 100);
  check.WithNeighbours(999999999.995, 100);
  check.WithNeighbours(-999999999.995, 100);
  EXPECT_GT(check.QuickTaken(), 0U);  // the quick path was met, not only the exact rule
}

// Integer parts of every length from one digit to eleven, as many of each:
// below 10^8 the digits are found all at once, their leading zeros dropped,
// and above it two at a time.
TEST(FormatAmountReference, IntegerPartsOfEveryLength) {
  ReferenceCheck check;
  RandomValues random(20240610);
  std::uint64_t power = 1;  // 10^(digits - 1)
  for (int digits = 1; digits <= 11; ++digits, power *= 10) {
    for (std::uint64_t i = 0; i < RunSize(100'000); ++i) {
      const auto integer = static_cast<double>(random.Between(digits == 1 ? 0 : power, 10 * power - 1));
      const double x = integer + static_cast<double>(random.Below(100)) / 100;
      check.WithNeighbours(i % 2 == 0 ? x : -x, 1);
    }
  }
}

TEST(FormatAmountReference, OrdinaryAmounts) {
  ReferenceCheck check;
  RandomValues random(20240607);
  for (std::uint64_t i = 0; i < RunSize(1'000'000); ++i) {
    check(random.Uniform(-1e6, 1e6));
    check(random.Uniform(0, 1e12));
  }
}

}  // namespace
