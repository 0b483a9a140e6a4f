// The planner's own GB18030 tables (the page's and Windows' reading) against
// glibc's iconv, which Linux reads with: every one-, two- and four-byte
// sequence, the bytes that begin none and the sequences cut short, read the
// same way, to the code point.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

#include "spreadsheet/gb18030_tables.h"

namespace {

// What a reader made of a whole input: a code point, or why it read none.
std::string Outcome(Gb18030Read read, char32_t code) {
  if (read == Gb18030Read::kInvalid) return "invalid";
  if (read == Gb18030Read::kIncomplete) return "incomplete";
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string Hex(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    char byte[3];
    std::snprintf(byte, sizeof byte, "%02X", c);
    text += byte;
  }
  return text;
}

class Glibc {
 public:
  Glibc() : cd_(iconv_open("UTF-32LE", "GB18030")) {}
  ~Glibc() {
    if (ready()) iconv_close(cd_);
  }
  bool ready() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // glibc's reading of exactly `bytes`, as one character, said as Outcome says it.
  std::string Read(const std::string& bytes) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char32_t code = 0;
    char* out = reinterpret_cast<char*>(&code);
    std::size_t outLeft = sizeof code;
    const bool read = iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    if (read && inLeft == 0 && outLeft == 0) return Outcome(Gb18030Read::kCharacter, code);
    if (!read && errno == EINVAL) return "incomplete";
    return "invalid";
  }

 private:
  iconv_t cd_;
};

// Every input the test reads: single bytes; every lead with every second
// byte; every four-byte sequence of the four-byte ranges; and, after one lead
// and second byte, every third and fourth byte, valid or not.
std::vector<std::string> Inputs() {
  std::vector<std::string> inputs;
  const auto add = [&](std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    inputs.push_back(s);
  };
  for (int a = 0; a < 256; ++a) add({a});
  for (int a = 0x81; a <= 0xFE; ++a)
    for (int b = 0; b < 256; ++b) add({a, b});
  for (int a = 0x81; a <= 0xFE; ++a)
    for (int b = 0x30; b <= 0x39; ++b)
      for (int c = 0x81; c <= 0xFE; ++c)
        for (int d = 0x30; d <= 0x39; ++d) add({a, b, c, d});
  for (int c = 0; c < 256; ++c)
    for (int d = 0; d < 256; ++d) add({0x81, 0x30, c, d});
  return inputs;
}

TEST(Gb18030Tables, ReadEverySequenceAsGlibcDoes) {
  Glibc glibc;
  ASSERT_TRUE(glibc.ready()) << "no GB18030 in this system's iconv";
  std::vector<std::string> differing;
  for (const std::string& bytes : Inputs()) {
    char32_t code = 0;
    std::size_t size = 0;
    Gb18030Read read = ReadGb18030(bytes, code, size);
    // A character read from the first bytes only leaves the rest unread: glibc
    // reads more than one character there, which is no single reading.
    if (read == Gb18030Read::kCharacter && size != bytes.size()) continue;
    const std::string ours = Outcome(read, code), theirs = glibc.Read(bytes);
    if (ours != theirs && differing.size() < 20) differing.push_back(Hex(bytes) + ": " + ours + ", glibc " + theirs);
  }
  EXPECT_TRUE(differing.empty()) << ::testing::PrintToString(differing);
}

}  // namespace
