#pragma once
// The text form of every figure the calculator and the batch planner read or
// show. Standard library only (and the header-only fast_float inside); no
// window code. The functions are pure, cannot fail, never throw (beyond
// std::bad_alloc from building a returned string) and never look at the
// process's locale: the decimal point is always '.', and
// the results are the same under any setlocale() or std::locale::global().
//
// Texts are narrow byte strings. Only ASCII bytes can be part of a number;
// bytes 0x80 to 0xFF (Chinese characters, full-width digits) never are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the number at the start of [first, last) into `value` and returns the
// end of its text (the first byte after it), or `first` when no number starts
// the text (`value` is then +0). The grammar, read from the first byte:
//   1. any number of the bytes 0x09 to 0x0D and 0x20 are skipped;
//   2. an optional '+' or '-';
//   3. digits '0' to '9' with at most one '.', at least one digit before or
//      after the point. The digits before the point may be grouped in
//      thousands: a first group of one to three digits that does not start
//      with 0, then groups of exactly three digits, each after a ','. A comma
//      that does not begin such a group ends the number;
//   4. optionally an exponent: e, E, d or D, an optional sign and at least one
//      digit. A letter not followed by a valid exponent is not part of the
//      number;
//   5. reading stops at the first byte that does not continue the number.
// Hexadecimal forms, "inf" and "nan" are not numbers. A number whose digits
// are all zero keeps its sign.
//
// Rounding: the exact decimal value is rounded once to the nearest double,
// ties to even, however many digits the text holds (a million digits, hundreds
// of leading zeros, an exponent of any length). Values whose rounding exceeds
// the double range give an infinity of their sign; values too small give the
// correct subnormal or a zero of their sign. Time is linear in the length of
// the number's text; no allocation; cannot fail.
const char* ReadAmount(const char* first, const char* last, double& value);

// ReadAmount's first step, inline where many figures are read: `text` read
// whole when it is nothing but 1 to 15 digits with at most one '.' among
// them ("6780.08", "0", "007", ".5", "5."), the common cell of an exported
// list; the value is then ReadAmount's for the same text. False, `value`
// untouched, for any other text (blanks, a sign, a comma, an exponent, 16
// digits or more), which ReadAmount reads in full.
// Why one division is exact: 15 digits make an integer below 2^53 and 10^0
// to 10^15 are doubles, so the quotient of the two is the correctly rounded
// decimal.
inline bool ReadPlainFigure(std::string_view text, double& value);

// The value ReadAmount reads from `text`; the rest of the text after the
// number is ignored and nothing reports it, and a text with no number at its
// start reads as +0.
//
// Examples:
//   ""  "   "  "abc"  "-"  "."  "-."  "+-5"  "0x10"  "inf"  ",5"  ->  +0
//   "\t  12" -> 12         "12abc" -> 12            "1200元" -> 1200
//   "5,000" -> 5000        "6,780.08" -> 6780.08     "-1,000" -> -1000
//   "1,234,567.891" -> 1234567.891                   "1,234.50" -> 1234.5
//   "1,23" -> 1   "0,123" -> 0   "1,2345" -> 1   "12345,678" -> 12345
//   "1,234,56" -> 1234                               "1,000e3" -> 1000000
//   "1.5e3"  "1.5d3"  "1.5D+3" -> 1500              "1e" "1e+" "1d-x" -> 1
//   "+5" -> 5   ".5" -> 0.5   "5." -> 5             "-0" "-0.000e9" -> -0
//   "0.1" -> 0x1.999999999999ap-4                   "1e400" -> +infinity
//   "-1e-400" -> -0     "4.9e-324" -> 0x1p-1074 (the smallest subnormal)
//   "1e99999999999999999999" -> +infinity
//   "0." followed by a million zeros, "1e1000000" -> 0.1
double ParseAmount(std::string_view text);

// Room for any amount text (the largest finite double's, with its minus
// sign), and for any percent text.
inline constexpr std::size_t kAmountTextRoom = 313;
inline constexpr std::size_t kPercentTextRoom = kAmountTextRoom + 2;

// Writes the amount text of x into [first, last) and returns the end of what
// it wrote; when the text does not fit, writes nothing and returns nullptr
// (kAmountTextRoom bytes always suffice). The bytes of the room after the
// text may be changed. The text has exactly two decimals,
// rounded in two steps:
//   1. the magnitude of x is rounded to 17 significant decimal digits, half
//      away from zero: the 18th significant digit of the exact binary value
//      decides (5 to 9 rounds up, whatever follows it);
//   2. that 17-digit decimal, not the double, is rounded to two decimal
//      places, half away from zero: its third decimal decides (a missing digit
//      counts as 0).
// Significant digits beyond the 17th are written as 0. The text is '-' when x
// is negative (also when every digit written is zero, -0.001 -> "-0.00";
// negative zero writes "0.00"), the integer part (at least one digit), '.',
// and two decimals; no '+', no thousands separators (the largest finite
// double writes its 309 integer digits: 312 characters, 313 with the minus
// sign).
//
// Infinities write "1.#J" and "-1.#J". The default NaN of an invalid
// operation (sign bit set, only the top mantissa bit: 0xFFF8000000000000)
// writes "-1.#J"; any other NaN writes "1.#R", or "-1.#R" with the sign bit
// set (a signalling NaN writes as the quiet NaN that its first use turns it
// into).
//
// Examples (the decimal literal stands for the double nearest to it):
//   0.125 -> "0.13"     0.625 -> "0.63"     1234.5 -> "1234.50"
//   0.005 -> "0.01"     0.004 -> "0.00"     3625.125 -> "3625.13"
//   1.005 -> "1.00"     (the double is 1.00499999999999989..., 17 digits
//                        1.0049999999999999)
//   2.675 -> "2.67"     (2.67499999999999982..., 17 digits 2.6749999999999998)
//   0.995 -> "1.00"     (0.994999999999999995559..., whose 18th digit 5 makes
//                        the 17 digits 0.99500000000000000, then .995 rounds up)
//   1.115 -> "1.12"     (1.11499999999999999111..., 17 digits 1.1150000000000000)
//   562949953421312.125 -> "562949953421312.13"  (exactly 18 digits ending in
//                        5: half away from zero, where ties-to-even gives .12)
//   1e23 -> "99999999999999992000000.00"  (the double is 99999999999999991611392;
//                        its 18th digit 6 rounds the 17th up, the rest is 0)
//   -0.001 -> "-0.00"   -0.0 -> "0.00"      -12 -> "-12.00"
char* FormatAmountTo(char* first, char* last, double x);

// FormatAmountTo in two steps for the common amounts, for a writer of many
// figures: it decides them all first and writes their texts after, so that
// the roundings of several figures overlap instead of each waiting for the
// length of the text before it.
//
// DecideQuickAmount takes x when |x| < 10^9 and 100 |x| lies 10^-3 cents or
// more from every half cent (nearly every amount of a payroll), and sets the
// whole cents of its text and its sign; false otherwise (also for
// infinities and NaNs), `amount` then unspecified, for FormatAmountTo.
// Why these cents are FormatAmountTo's: below 10^9 the 17-digit decimal of
// step 1 lies within 5e-9 of |x|, and 100 |x| is computed within 7.7e-6
// cents (half its last bit), so neither can reach across a half cent from
// 10^-3 cents away: step 2 and the rounding of 100 |x| to nearest give the
// same cents. FormatAmountTo takes this very path first.
//
// WriteQuickAmount writes that text ('-' when x < 0, also "-0.00" for
// -0.001, none for -0.0) at `out` and returns its end: at most
// kQuickAmountRoom bytes, all of which it may fill.
struct QuickAmount {
  std::uint64_t cents;  // |x| rounded to whole cents, at most 10^11
  bool negative;        // the text begins with '-'
};
// '-', ten digits (just below 10^9 may round up to "1000000000.00"), ".00".
inline constexpr std::size_t kQuickAmountRoom = 14;
bool DecideQuickAmount(double x, QuickAmount& amount);
char* WriteQuickAmount(char* out, QuickAmount amount);

// FormatAmountTo's text, one blank and '%': 15 -> "15.00 %", -0.001 ->
// "-0.00 %", +infinity -> "1.#J %"; nullptr, nothing written, when it does not
// fit (kPercentTextRoom bytes always suffice). The caller passes the rate
// already multiplied by 100.
char* FormatPercentTo(char* first, char* last, double x);

// The texts of FormatAmountTo and FormatPercentTo as strings (std::bad_alloc
// is all they can throw).
std::string FormatAmount(double x);
std::string FormatPercent(double x);

// The value that x's amount text reads back as, ParseAmount(FormatAmount(x)),
// without writing the text where its cents are known: the figure the window
// shows for x, as a number.
double ShownAmount(double x);

// ===================================================== the inline first step

namespace amount_text_detail {
inline constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
inline constexpr std::size_t kPlainDigits = 15;
}  // namespace amount_text_detail

inline bool ReadPlainFigure(std::string_view text, double& value) {
  using namespace amount_text_detail;
  // Sixteen bytes at most: fifteen digits and the point.
  const std::size_t size = text.size();
  if (size - 1 > kPlainDigits) return false;  // also the empty text
  std::uint64_t n = 0;
  if (size >= 3 && text[size - 3] == '.') {
    // Most of all digits, a point and two decimals: the integer part's digits
    // in one run, without looking for the point at each.
    for (std::size_t i = 0; i < size - 3; ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      if (digit >= 10) return false;  // (a second point is not a plain figure either)
      n = n * 10 + digit;
    }
    const unsigned tenths = static_cast<unsigned char>(text[size - 2]) - unsigned{'0'};
    const unsigned hundredths = static_cast<unsigned char>(text[size - 1]) - unsigned{'0'};
    if (tenths >= 10 || hundredths >= 10) return false;
    value = static_cast<double>(static_cast<std::int64_t>(n * 100 + tenths * 10 + hundredths)) / kExactPowersOfTen[2];
    return true;
  }
  std::size_t point = size;  // none
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit < 10) {
      n = n * 10 + digit;
      continue;
    }
    if (text[i] != '.' || point != size) return false;
    point = i;
  }
  const std::size_t decimals = point == size ? 0 : size - 1 - point;
  const std::size_t digits = point == size ? size : size - 1;
  if (digits == 0 || digits > kPlainDigits) return false;  // "." or sixteen digits
  // Below 2^53: converted exactly, by the signed conversion x86-64 has.
  value = static_cast<double>(static_cast<std::int64_t>(n)) / kExactPowersOfTen[decimals];
  return true;
}
