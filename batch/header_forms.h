#pragma once
// Headers as people type them: the forms a header takes that still name the
// same column, and how far a header is from a name.

#include <cstddef>
#include <string>
#include <string_view>

// `header` reduced for comparing with a column's names: blanks before and
// after gone; the full-width forms of ASCII (ｗａｇｅｓ, ＜＞／) and the
// ideographic space as their ASCII; ASCII letters in lower case; spaces,
// underscores and hyphens dropped ("Housing Fund", "housing-fund" and
// "housing_fund" all read "housingfund").
std::string NormalHeader(std::string_view header);

// The code points of UTF-8 text (a byte that begins no sequence counts as one).
std::u32string CodePoints(std::string_view text);

// The longest texts EditDistance compares, in characters.
inline constexpr std::size_t kMaxEditText = 64;

// The edit distance of two texts (insertions, deletions, substitutions and
// swaps of two neighbours each count one), or `limit` + 1 when it is more
// than `limit` or either text is longer than kMaxEditText. Allocates nothing.
std::size_t EditDistance(std::u32string_view a, std::u32string_view b, std::size_t limit);

// The number of characters of UTF-8 text.
std::size_t CharacterCount(std::string_view text);
