// ParseAmount against the reference on random texts: texts built from the
// pieces of the grammar with junk around them, texts near midpoints between
// doubles, and the round trip of every double through its shortest and its
// 17-digit texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "tests/amount_text/random_values.h"
#include "tests/amount_text/test_support.h"
#include "amount_text/amount_text.h"
#include "tests/amount_text/double_text.h"
#include "tests/amount_text/reference/bit_cast.h"

namespace {

// Checks each text with the reference and reports the first few misses.
class ParseCheck {
 public:
  void operator()(const std::string& text) {
    ++checked_;
    double value;
    const char* const end = ReadAmount(text.data(), text.data() + text.size(), value);
    const std::string problem = CheckRead(text, value, static_cast<std::size_t>(end - text.data()));
    if (problem.empty()) return;
    if (++failures_ <= 10) ADD_FAILURE() << "ReadAmount(\"" << text << "\")\n  " << problem;
  }
  ~ParseCheck() { EXPECT_EQ(failures_, 0U) << "of " << checked_ << " texts"; }

 private:
  std::uint64_t checked_ = 0;
  std::uint64_t failures_ = 0;
};

class TextMaker {
 public:
  explicit TextMaker(std::uint64_t seed) : random_(seed) {}

  std::uint64_t Below(std::uint64_t n) { return random_.Below(n); }
  bool OneIn(std::uint64_t n) { return Below(n) == 0; }
  char Pick(std::string_view from) { return from[Below(from.size())]; }

  std::string Digits(std::uint64_t count) {
    std::string s;
    // Mostly random digits; sometimes runs of zeros or nines, where carries
    // and trailing zeros are.
    const int style = static_cast<int>(Below(4));
    for (std::uint64_t i = 0; i < count; ++i) {
      s += style == 0 ? '0' : style == 1 ? '9' : static_cast<char>('0' + Below(10));
      if (OneIn(8)) s += static_cast<char>('0' + Below(10));
    }
    return s;
  }

  // A text from the grammar's pieces, each sometimes missing or malformed.
  std::string Text() {
    std::string s;
    while (OneIn(4)) s += Pick(" \t\n\v\f\r");
    if (OneIn(3)) s += Pick("+-");
    if (OneIn(10)) s += Pick("+-. eE\xA0");
    if (OneIn(6)) s += std::string(Below(40), '0');
    if (OneIn(3)) {
      // Thousands groups, mostly well formed: one to three digits first (or
      // more, or a leading 0), then groups of three; sometimes a group of
      // fewer or more digits, a doubled comma or a comma last.
      s += Digits(1 + Below(3));
      for (std::uint64_t groups = 1 + Below(4); groups > 0; --groups) {
        s += OneIn(10) ? ",," : ",";
        s += Digits(OneIn(5) ? Below(5) : 3);
      }
    } else {
      s += Digits(Below(OneIn(4) ? 40 : 20));
    }
    if (!OneIn(3)) {
      s += '.';
      s += Digits(Below(OneIn(4) ? 40 : 20));
    }
    if (OneIn(2)) {
      s += Pick("eEdD");
      if (OneIn(2)) s += Pick("+-");
      const std::uint64_t digits = OneIn(20) ? 22 : Below(4);
      std::string exponent = Digits(digits);
      if (digits == 3 && OneIn(2)) exponent = std::to_string(Below(700));
      s += exponent;
    }
    while (OneIn(3)) s += Pick("0123456789.eEdD+-, x%\xD4\xAA\xA3");
    return s;
  }

  std::uint64_t Bits() { return random_.Bits(); }

 private:
  RandomValues random_;
};

TEST(ParseAmountReference, RandomTexts) {
  TextMaker maker(11);
  ParseCheck check;
  for (std::uint64_t i = 0; i < RunSize(1'000'000); ++i) check(maker.Text());
}

// Texts that are or nearly are plain figures (up to seventeen digits, a
// point anywhere or none, leading zeros), sometimes with a sign, a blank, an
// exponent or a byte after them: ReadPlainFigure takes exactly the plain
// ones, with ReadAmount's value, and ReadAmount reads all of them rightly.
TEST(ParseAmountReference, PlainFigures) {
  TextMaker maker(15);
  ParseCheck check;
  std::uint64_t failures = 0;
  for (std::uint64_t i = 0; i < RunSize(1'000'000); ++i) {
    const std::uint64_t digits = maker.Below(18);
    const std::uint64_t zeros = maker.OneIn(4) ? maker.Below(digits + 1) : 0;
    const std::uint64_t point = maker.OneIn(4) ? digits + 1 : maker.Below(digits + 1);  // digits + 1: none
    std::string figure;
    for (std::uint64_t d = 0; d < digits; ++d) {
      if (d == point) figure += '.';
      figure += d < zeros ? '0' : static_cast<char>('0' + maker.Below(10));
    }
    if (point == digits) figure += '.';
    std::string text = figure;
    if (maker.OneIn(4)) {
      switch (maker.Below(4)) {
        case 0: text.insert(0, 1, maker.Pick("+- ")); break;
        case 1: text += maker.Pick("eEdD"), text += std::to_string(maker.Below(30)); break;
        case 2: text += maker.Pick(".,+- x\xD4"); break;
        default: text.insert(maker.Below(text.size() + 1), 1, maker.Pick(".,")); break;
      }
    }
    check(text);
    // Plain: one to fifteen digits, at most one point, nothing else.
    const auto digitCount = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
    const auto points = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
    const bool shouldTake = digitCount + points == text.size() && points <= 1 && digitCount >= 1 && digitCount <= 15;
    double value;
    const bool taken = ReadPlainFigure(text, value);
    std::string problem;
    if (taken != shouldTake) {
      problem = taken ? "taken" : "not taken";
    } else if (taken) {
      problem = CheckRead(text, value, text.size());
    }
    if (!problem.empty() && ++failures <= 10) ADD_FAILURE() << "ReadPlainFigure(\"" << text << "\"): " << problem;
  }
  EXPECT_EQ(failures, 0U);
}

// A midpoint between adjacent doubles, cut to 16 to 40 significant digits,
// and nudged by one unit of its last digit: the hardest roundings.
TEST(ParseAmountReference, TextsNearMidpoints) {
  TextMaker maker(12);
  ParseCheck check;
  for (std::uint64_t i = 0; i < RunSize(300'000); ++i) {
    const double low = std::fabs(BitCast<double>(maker.Bits()));
    if (!std::isfinite(low)) continue;
    const auto bits = BitCast<std::uint64_t>(low);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const Decimal mid = ExactDecimal(2 * m + 1, (biased == 0 ? -1074 : biased - 1075) - 1);

    std::string digits = mid.digits.substr(0, 16 + maker.Below(25));
    const std::string exponent = std::string(1, maker.Pick("eEdD")) + std::to_string(mid.exponent);
    check("0." + digits + exponent);
    const std::size_t last = digits.find_last_not_of('9');
    if (last != std::string::npos) {
      std::string up = digits;
      ++up[last];
      up.resize(last + 1);
      check("0." + up + exponent);
    }
    if (digits.back() != '0') {
      --digits.back();
      check("-0." + digits + exponent);
    }
  }
}

// Every double reads back from its shortest text and from 17 significant
// digits, written in fixed or scientific form.
TEST(ParseAmountReference, RoundTripOfDoubles) {
  TextMaker maker(13);
  std::uint64_t failures = 0;
  char shortestText[400];
  char preciseText[40];
  for (std::uint64_t i = 0; i < RunSize(1'000'000); ++i) {
    const double x = BitCast<double>(maker.Bits());
    if (!std::isfinite(x)) continue;
    const std::chars_format forms[] = {std::chars_format::general, std::chars_format::scientific,
                                       std::chars_format::fixed};
    const std::chars_format form = forms[i % 3];
    const char* shortestEnd = DoubleToChars(shortestText, shortestText + sizeof shortestText, x, form);
    const char* preciseEnd = DoubleToCharsScientific(preciseText, preciseText + sizeof preciseText, x, 16);
    const double fromShortest = ParseAmount(std::string_view(shortestText, std::size_t(shortestEnd - shortestText)));
    const double fromPrecise = ParseAmount(std::string_view(preciseText, std::size_t(preciseEnd - preciseText)));
    if (BitCast<std::uint64_t>(fromShortest) != BitCast<std::uint64_t>(x) ||
        BitCast<std::uint64_t>(fromPrecise) != BitCast<std::uint64_t>(x)) {
      if (++failures <= 10) ADD_FAILURE() << "round trip of " << DoubleText(x);
    }
  }
  EXPECT_EQ(failures, 0U);
}

// The 313-character texts of FormatAmount read back by the same rules.
TEST(ParseAmountReference, FormattedTexts) {
  TextMaker maker(14);
  ParseCheck check;
  for (std::uint64_t i = 0; i < RunSize(100'000); ++i) check(FormatAmount(BitCast<double>(maker.Bits())));
}

}  // namespace
