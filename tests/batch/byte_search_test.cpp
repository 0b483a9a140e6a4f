// The byte search's two ways, sixteen bytes a step and one a step, against
// the standard algorithms on random texts of every length around the step,
// the wanted bytes anywhere or nowhere, beside bytes above 0x7F.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "spreadsheet/byte_search.h"

namespace {

constexpr ByteSet<3> kCellEnds = {',', '\r', '\n'};
constexpr ByteSet<4> kQuoted = {',', '"', '\r', '\n'};

// Texts of 0 to 70 bytes from a small alphabet, so that the wanted bytes are
// sometimes frequent, sometimes rare and sometimes missing.
std::string RandomText(std::mt19937& random) {
  static constexpr char kAlphabet[] = {'a', '5', ',', '"', '\r', '\n', ' ', '\x80', '\xFF', '\xEF'};
  const std::size_t length = random() % 71;
  const std::size_t kinds = 2 + random() % (sizeof kAlphabet - 1);  // fewer kinds: some bytes never come
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += kAlphabet[random() % kinds];
  return text;
}

template <std::size_t N>
void ExpectFound(const std::string& text, const ByteSet<N>& set) {
  const char* const p = text.data();
  const char* const end = p + text.size();
  const char* const expected = std::find_first_of(p, end, set.begin(), set.end());
  EXPECT_EQ(byte_search::FindBytewise(p, end, set), expected) << text;
  EXPECT_EQ(FindFirstOf(p, end, set), expected) << text;
#if defined(__SSE2__)
  EXPECT_EQ(byte_search::FindWide(p, end, set), expected) << text;
#endif
}

TEST(ByteSearch, FindsTheFirstWantedByteBothWays) {
  std::mt19937 random(16);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(random);
    ExpectFound(text, kCellEnds);
    ExpectFound(text, kQuoted);
    ExpectFound(text, ByteSet<1>{'\xFF'});
  }
}

TEST(ByteSearch, CountsAByteBothWays) {
  std::mt19937 random(17);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = RandomText(random);
    const char* const p = text.data();
    const char* const end = p + text.size();
    const auto expected = static_cast<std::size_t>(std::count(p, end, ','));
    EXPECT_EQ(byte_search::CountBytewise(p, end, ','), expected) << text;
    EXPECT_EQ(CountOf(p, end, ','), expected) << text;
#if defined(__SSE2__)
    EXPECT_EQ(byte_search::CountWide(p, end, ','), expected) << text;
#endif
  }
}

}  // namespace
