// ParseAmount on named cases: the grammar (blanks, sign, thousands groups,
// point, the four exponent letters, where reading stops), texts with no number, signed zeros,
// correct rounding at the famous hard cases, and the ends of the range.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string_view>

#include "tests/amount_text/test_support.h"
#include "amount_text/amount_text.h"

namespace {

using namespace std::string_view_literals;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct ParseCase {
  const char* name;
  std::string_view text;
  double value;
};

constexpr ParseCase kParseCases[] = {
    // No number at the start: +0, whatever sign came first.
    {"empty", ""sv, 0.0},
    {"blanks_only", " \t\n"sv, 0.0},
    {"letters", "abc"sv, 0.0},
    {"lone_minus", "-"sv, 0.0},
    {"lone_plus", "+"sv, 0.0},
    {"lone_point", "."sv, 0.0},
    {"minus_point", "-."sv, 0.0},
    {"minus_point_exponent", "-.e5"sv, 0.0},
    {"two_signs", "+-5"sv, 0.0},
    {"blank_after_sign", "- 5"sv, 0.0},
    {"exponent_without_mantissa", "e5"sv, 0.0},
    {"infinity_word", "inf"sv, 0.0},
    {"negative_infinity_word", "-inf"sv, 0.0},
    {"nan_word", "nan"sv, 0.0},
    {"no_break_space_is_not_blank", "\xA0" "12"sv, 0.0},
    {"full_width_digits", "\xA3\xB1\xA3\xB2"sv, 0.0},  // "１２" in code page 936
    // Leading blanks are the bytes 0x09 to 0x0D and 0x20.
    {"tab_and_blanks", "\t  12"sv, 12.0},
    {"all_blank_bytes", "\t\n\v\f\r 7"sv, 7.0},
    {"blank_before_sign", " -5"sv, -5.0},
    // Reading stops at the first byte that does not continue the number.
    {"yuan_sign_after", "1200\xD4\xAA"sv, 1200.0},  // "1200元" in code page 936
    {"letters_after", "12abc"sv, 12.0},
    {"blank_inside", "12 34"sv, 12.0},
    {"second_point", "1.2.3"sv, 1.2},
    {"double_point", "1..2"sv, 1.0},
    {"hex_prefix", "0x10"sv, 0.0},
    {"nul_byte", "12\0" "34"sv, 12.0},
    // Thousands groups before the point: one to three digits, not starting
    // with 0, then groups of exactly three after a comma each. Any other comma
    // ends the number.
    {"thousands_group", "5,000"sv, 5000.0},
    {"grouped_with_decimals", "6,780.08"sv, 6780.08},
    {"three_groups", "1,234,567.891"sv, 1234567.891},
    {"grouped_negative", "-1,000"sv, -1000.0},
    {"grouped_with_two_decimals", "1,234.50"sv, 1234.5},
    {"grouped_with_exponent", "1,000e3"sv, 1e6},
    {"group_of_two_ends", "1,23"sv, 1.0},
    {"leading_zero_cannot_group", "0,123"sv, 0.0},
    {"group_of_four_ends", "1,2345"sv, 1.0},
    {"first_group_of_five_ends", "12345,678"sv, 12345.0},
    {"short_last_group_ends", "1,234,56"sv, 1234.0},
    {"comma_last", "5,000,"sv, 5000.0},
    {"doubled_comma", "5,,000"sv, 5.0},
    {"comma_before_point", "1,.5"sv, 1.0},
    {"comma_first", ",5"sv, 0.0},
    {"fraction_not_grouped", "0.123,456"sv, 0.123},
    // Sign and point.
    {"plus", "+5"sv, 5.0},
    {"point_first", ".5"sv, 0.5},
    {"point_last", "5."sv, 5.0},
    {"negative_fraction", "-.25"sv, -0.25},
    // Plain figures, read whole in one step up to fifteen digits and in
    // full beyond: the edges of that step.
    {"plain_zero", "0"sv, 0.0},
    {"plain_zeros_with_point", "00.00"sv, 0.0},
    {"plain_leading_zeros", "0012.50"sv, 12.5},
    {"plain_three_decimals", "0.125"sv, 0.125},
    {"plain_fifteen_decimals", "0.000000000000001"sv, 0x1.203af9ee75616p-50},
    {"plain_fifteen_digits", "123456789012345"sv, 123456789012345.0},
    {"plain_fifteen_digits_with_point", "1234567890.12345"sv, 0x1.26580b487e69bp+30},
    {"plain_sixteen_digits", "1234567890123456"sv, 1234567890123456.0},
    {"plain_sixteen_digits_with_point", "12345678901234.56"sv, 0x1.674e79c5fe51fp+43},
    {"plain_but_signed", "-999999999999.999"sv, -0x1.d1a94a1fffff8p+39},
    // Exponents: e, E, d, D, with an optional sign and at least one digit.
    {"exponent_e", "1.5e3"sv, 1500.0},
    {"exponent_d", "1.5d3"sv, 1500.0},
    {"exponent_capital_d_plus", "1.5D+3"sv, 1500.0},
    {"exponent_capital_e_minus", "1.5E-3"sv, 0x1.89374bc6a7efap-10},
    {"letter_without_digits", "1e"sv, 1.0},
    {"letter_and_sign_only", "1e+"sv, 1.0},
    {"letter_sign_letter", "1d-x"sv, 1.0},
    {"letter_then_blank", "1e 5"sv, 1.0},
    {"two_letters", "1ee5"sv, 1.0},
    {"point_in_exponent", "1e5.5"sv, 100000.0},
    {"point_then_exponent", "5.e1"sv, 50.0},
    // Zeros keep their sign.
    {"negative_zero", "-0"sv, -0.0},
    {"negative_zero_fraction", "-.0"sv, -0.0},
    {"negative_zero_exponent", "-0.000e9"sv, -0.0},
    {"negative_zero_huge_exponent", "-0e99999999999999999999"sv, -0.0},
    {"positive_zero_exponent", "0e-5"sv, 0.0},
    // Rounding to nearest, ties to even.
    {"one_tenth", "0.1"sv, 0x1.999999999999ap-4},
    {"amount", "1234.56"sv, 0x1.34a3d70a3d70ap+10},
    {"seventeen_digits", "0.30000000000000004"sv, 0x1.3333333333334p-2},
    {"thirty_digits", "123456789012345678901234567890"sv, 0x1.8ee90ff6c373ep+96},
    {"tie_to_even_down", "9007199254740993"sv, 9007199254740992.0},
    {"tie_to_even_up", "9007199254740995"sv, 9007199254740996.0},
    {"just_above_tie", "9007199254740993.0000000001"sv, 9007199254740994.0},
    {"1e23", "1e23"sv, 0x1.52d02c7e14af6p+76},
    {"leading_zeros", "0000000000000000000000000000001.5"sv, 1.5},
    {"largest_subnormal", "2.2250738585072011e-308"sv, 0x0.fffffffffffffp-1022},
    {"smallest_normal", "2.2250738585072012e-308"sv, 0x1p-1022},
    // The ends of the range.
    {"largest_double", "1.7976931348623157e308"sv, 0x1.fffffffffffffp+1023},
    {"below_overflow_threshold", "1.7976931348623158e308"sv, 0x1.fffffffffffffp+1023},
    {"above_overflow_threshold", "1.7976931348623159e308"sv, kInfinity},
    {"overflow", "1e400"sv, kInfinity},
    {"negative_overflow", "-1e400"sv, -kInfinity},
    {"huge_exponent", "1e99999999999999999999"sv, kInfinity},
    {"huge_exponent_d", "-1D99999999999999999999"sv, -kInfinity},
    {"underflow", "1e-400"sv, 0.0},
    {"negative_underflow", "-1e-400"sv, -0.0},
    {"huge_negative_exponent", "1e-99999999999999999999"sv, 0.0},
    {"smallest_subnormal", "4.9e-324"sv, 0x1p-1074},
    {"below_half_smallest_subnormal", "2.4703282292062327e-324"sv, 0.0},
    {"above_half_smallest_subnormal", "2.4703282292062328e-324"sv, 0x1p-1074},
    {"negative_smallest_subnormal", "-5e-324"sv, -0x1p-1074},
};

// Names the row in failure messages.
void PrintTo(const ParseCase& row, std::ostream* out) { *out << row.name; }

class ParseAmountCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAmountCase, ReadsValue) {
  const ParseCase& c = GetParam();
  EXPECT_SAME_BITS(ParseAmount(c.text), c.value) << "text \"" << c.text << "\"";
  // The reference agrees, so that the random runs check what the table means,
  // and ReadAmount ends the number where the reference does.
  EXPECT_EQ(CheckParsed(c.text, c.value), "") << "text \"" << c.text << "\"";
  double value;
  const char* const end = ReadAmount(c.text.data(), c.text.data() + c.text.size(), value);
  EXPECT_SAME_BITS(value, c.value) << "text \"" << c.text << "\"";
  EXPECT_EQ(CheckRead(c.text, value, static_cast<std::size_t>(end - c.text.data())), "")
      << "text \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, ParseAmountCase, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& row) { return row.param.name; });

// What the window shows reads back as the same text.
TEST(ParseAmount, ReadsBackFormattedAmounts) {
  for (const double x : {0.0, 0.01, 4166.67, 60000.0, -12.5, 1e15, 123456789.99}) {
    EXPECT_EQ(FormatAmount(ParseAmount(FormatAmount(x))), FormatAmount(x));
  }
  EXPECT_SAME_BITS(ParseAmount("-0.00"), -0.0);
  EXPECT_SAME_BITS(ParseAmount("1.#J"), 1.0);  // the texts of infinities are not read back
  EXPECT_SAME_BITS(ParseAmount("25.00 %"), 25.0);
}

}  // namespace
