// FormatAmount and FormatPercent on named cases: the worked examples, the two
// rounding steps where they disagree with a single rounding, the sign rule,
// the texts of infinities and NaNs, and the longest texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "tests/amount_text/test_support.h"
#include "amount_text/amount_text.h"
#include "tests/amount_text/reference/bit_cast.h"

namespace {

struct FormatCase {
  const char* name;
  double x;
  const char* text;
};

// Decimal literals stand for the double nearest to them.
constexpr FormatCase kFormatCases[] = {
    {"zero", 0.0, "0.00"},
    {"negative_zero_has_no_sign", -0.0, "0.00"},
    {"whole", 60000.0, "60000.00"},
    {"negative_whole", -12.0, "-12.00"},
    {"one_decimal", 1234.5, "1234.50"},
    {"repeating_fraction", 50000.0 / 12, "4166.67"},
    {"just_below_a_billion_rounds_up_a_digit", -999999999.999, "-1000000000.00"},
    // Exact half cents round away from zero (ties to even would give .12, .62).
    {"exact_half_cent", 0.125, "0.13"},
    {"exact_half_cent_odd", 0.625, "0.63"},
    {"exact_half_cent_tax", 3625.125, "3625.13"},
    {"exact_half_cent_negative", -0.125, "-0.13"},
    // Just below the half cent, but the 17 digits reach it.
    {"seventeen_digits_reach_half_0_995", 0.995, "1.00"},
    {"seventeen_digits_reach_half_1_115", 1.115, "1.12"},
    // Below the half cent and staying below at 17 digits.
    {"below_half_stays_2_675", 2.675, "2.67"},
    {"below_half_stays_1_005", 1.005, "1.00"},
    {"below_half_stays_0_015", 0.015, "0.01"},
    {"above_half_0_005", 0.005, "0.01"},
    {"below_half_0_004", 0.004, "0.00"},
    {"just_below_0_005", 0x1.47ae147ae147ap-8, "0.00"},
    {"small_negative_keeps_sign", -0.001, "-0.00"},
    {"smallest_subnormal", std::numeric_limits<double>::denorm_min(), "0.00"},
    {"smallest_negative_subnormal", -std::numeric_limits<double>::denorm_min(), "-0.00"},
    // Large values: the 17th digit moves up to the cents, tenths and units.
    {"eighteen_digit_tie_rounds_away", 562949953421312.125, "562949953421312.13"},
    {"seventeen_digits_exact", 2251799813685248.5, "2251799813685248.50"},
    {"digits_past_17_written_as_zero", 1000000000000000.125, "1000000000000000.10"},
    {"below_two_to_the_53", 9007199254740991.0, "9007199254740991.00"},
    {"double_below_1e17", 99999999999999984.0, "99999999999999984.00"},
    {"1e17", 1e17, "100000000000000000.00"},
    {"eighteen_digits_rounded", 123456789012345678.0, "123456789012345680.00"},
    {"1e23_rounds_its_17th_digit_up", 1e23, "99999999999999992000000.00"},
    // 18 digits correctly rounded end in 5, but the exact 18th digit decides.
    {"exact_18th_digit_4_rounds_down", 0x1.0f0d07d03f18bp+73, "10000013183984068000000.00"},
    {"exact_18th_digit_5_rounds_up", 0x1.0f0d152bf6bf8p+73, "10000020704022135000000.00"},
    // Values that are not numbers.
    {"infinity", std::numeric_limits<double>::infinity(), "1.#J"},
    {"negative_infinity", -std::numeric_limits<double>::infinity(), "-1.#J"},
    {"default_nan", BitCast<double>(std::uint64_t{0xFFF8000000000000}), "-1.#J"},
    {"positive_quiet_nan", BitCast<double>(std::uint64_t{0x7FF8000000000000}), "1.#R"},
    {"negative_nan_with_payload", BitCast<double>(std::uint64_t{0xFFF8000000000001}), "-1.#R"},
    {"largest_nan", BitCast<double>(std::uint64_t{0x7FFFFFFFFFFFFFFF}), "1.#R"},
    {"signalling_nan", BitCast<double>(std::uint64_t{0x7FF0000000000001}), "1.#R"},
    {"negative_signalling_nan", BitCast<double>(std::uint64_t{0xFFF4000000000000}), "-1.#R"},
};

// Names the row in failure messages.
void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

class FormatAmountCase : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatAmountCase, WritesText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatAmount(c.x), c.text) << "x = " << DoubleText(c.x);
  EXPECT_EQ(FormatPercent(c.x), std::string(c.text) + " %") << "x = " << DoubleText(c.x);
  // The reference agrees, so that the random runs check what the table means.
  EXPECT_EQ(ReferenceFormatAmount(c.x), c.text) << "x = " << DoubleText(c.x);
  // Into a buffer: the text's own length is room enough, one byte less writes
  // nothing.
  for (const bool percent : {false, true}) {
    const std::string text = percent ? std::string(c.text) + " %" : c.text;
    const auto write = percent ? FormatPercentTo : FormatAmountTo;
    std::string room(text.size(), '#');
    EXPECT_EQ(write(room.data(), room.data() + room.size(), c.x), room.data() + room.size()) << text;
    EXPECT_EQ(room, text);
    std::string tooSmall(text.size() - 1, '#');
    EXPECT_EQ(write(tooSmall.data(), tooSmall.data() + tooSmall.size(), c.x), nullptr) << text;
    EXPECT_EQ(tooSmall, std::string(text.size() - 1, '#')) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FormatAmountCase, ::testing::ValuesIn(kFormatCases),
                         [](const ::testing::TestParamInfo<FormatCase>& row) { return row.param.name; });

TEST(FormatAmount, LargestDoubleWritesAllItsIntegerDigits) {
  const double largest = std::numeric_limits<double>::max();
  const std::string expected = "17976931348623157" + std::string(292, '0') + ".00";
  EXPECT_EQ(FormatAmount(largest), expected);
  EXPECT_EQ(FormatAmount(largest).size(), 312U);
  EXPECT_EQ(FormatAmount(-largest), "-" + expected);
  EXPECT_EQ(FormatPercent(-largest), "-" + expected + " %");
  char room[kPercentTextRoom];
  EXPECT_EQ(FormatAmountTo(room, room + kAmountTextRoom, -largest), room + kAmountTextRoom);
  EXPECT_EQ(FormatPercentTo(room, room + kPercentTextRoom, -largest), room + kPercentTextRoom);
}

TEST(FormatAmount, OneE300RoundsItsSeventeenthDigitUp) {
  // The double is 1.00000000000000005250476...e300: its 18th digit 5 rounds the 17th up.
  EXPECT_EQ(FormatAmount(1e300), "10000000000000001" + std::string(284, '0') + ".00");
}

#if defined(__x86_64__)
TEST(FormatAmount, NaNOfAnInvalidOperationWritesMinusOneJ) {
  volatile double infinity = std::numeric_limits<double>::infinity();
  volatile double zero = 0.0;
  EXPECT_EQ(FormatAmount(infinity - infinity), "-1.#J");
  EXPECT_EQ(FormatAmount(zero / zero), "-1.#J");
  EXPECT_EQ(FormatAmount(-(zero / zero)), "1.#R");  // the sign flipped: no longer the default NaN
}
#endif

TEST(FormatPercent, AddsBlankAndPercentSign) {
  EXPECT_EQ(FormatPercent(15), "15.00 %");
  EXPECT_EQ(FormatPercent(25), "25.00 %");
  EXPECT_EQ(FormatPercent(0), "0.00 %");
  EXPECT_EQ(FormatPercent(-0.001), "-0.00 %");
}

}  // namespace
