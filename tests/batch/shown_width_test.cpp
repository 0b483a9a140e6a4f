// How wide a text shows in a cell, in digits: a table of named cases.
#include <gtest/gtest.h>

#include <string_view>

#include "spreadsheet/shown_width.h"

namespace {

struct WidthCase {
  const char* name;
  std::string_view text;
  std::size_t width;
};

// A wide character counts two and a narrow one counts one: mixed_header has seven ideographs (14)
// and the three signs <, > and / (3), so 17. The last text is two literals because \x takes every
// hex digit that follows, and "\x80a" would be read as one escape.
constexpr WidthCase kCases[] = {
    {"empty", "", 0},
    {"digits_and_letters", "T001 name", 9},
    {"ideographs", "张三", 4},
    {"mixed_header", "工资总额<工薪>/月", 17},
    {"ideographic_space_and_punctuation", "\u3000，。", 6},
    {"full_width_digits_and_yen", "５０００￥", 10},
    {"half_width_katakana_are_narrow", "\uFF71\uFF72", 2},
    {"hangul", "한국", 4},
    {"kana", "カナかな", 8},
    {"emoji", "\U0001F600", 2},
    {"rare_ideograph_beyond_the_bmp", "\U00020000", 2},
    {"accented_latin_and_greek_are_narrow", "é\u03B1", 2},
    {"a_cut_character_counts_each_byte", "\xE5\xBC", 2},
    {"a_stray_continuation_byte", "\x80" "a", 2},
};

TEST(ShownWidth, CountsWideCharactersTwice) {
  for (const WidthCase& c : kCases) EXPECT_EQ(ShownWidth(c.text), c.width) << c.name;
}

}  // namespace
