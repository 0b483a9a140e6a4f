// The amount texts do not change when the process runs under a locale whose
// decimal mark is a comma, neither the C locale (setlocale) nor the C++ global
// locale. The build compiles such a locale into the build tree when the
// system has the sources for it (see CMakeLists.txt); without one the test is
// skipped, saying so.

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "tests/amount_text/test_support.h"
#include "amount_text/amount_text.h"

#ifdef AMOUNT_TEXT_SANITIZED
// glibc's setlocale keeps the search path it builds from LOCPATH without
// freeing it; LeakSanitizer would report those few bytes after every run.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }
#endif

namespace {

// The first locale with a decimal comma that can be set, or nullptr.
const char* SetCommaLocale() {
  // POSIX names first, then the Windows C runtime's.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE",
                           "fr_FR", "German_Germany.1252", "French_France.1252"}) {
    if (std::setlocale(LC_ALL, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      return name;
    }
  }
  std::setlocale(LC_ALL, "C");
  return nullptr;
}

class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = SetCommaLocale();
    if (name_ == nullptr) {
      GTEST_SKIP() << "no locale with a decimal comma is installed (de_DE, fr_FR, ru_RU; LOCPATH or the "
                      "locales-all package would provide one)";
    }
    // A C++ library that knows only the "C" locale (MinGW's) cannot make a named
    // std::locale; the C runtime's locale alone then has the comma.
    try {
      std::locale::global(std::locale(name_));
    } catch (const std::runtime_error&) {
    }
  }
  void TearDown() override {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
  }
  const char* name_ = nullptr;
};

TEST_F(CommaLocale, ReadsThePointAndStopsAtTheComma) {
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name_;
  EXPECT_SAME_BITS(ParseAmount("1234.56"), 0x1.34a3d70a3d70ap+10);
  EXPECT_SAME_BITS(ParseAmount("1,5"), 1.0);
  EXPECT_SAME_BITS(ParseAmount("0.1"), 0x1.999999999999ap-4);
  // Long and out-of-range texts take the other reading path.
  EXPECT_SAME_BITS(ParseAmount("0.30000000000000000000000000000004"), 0x1.3333333333333p-2);
  EXPECT_SAME_BITS(ParseAmount("2.4703282292062328e-324"), 0x1p-1074);
  EXPECT_SAME_BITS(ParseAmount("1.5e400"), std::numeric_limits<double>::infinity());
}

TEST_F(CommaLocale, WritesThePoint) {
  EXPECT_EQ(FormatAmount(1234.5), "1234.50");
  EXPECT_EQ(FormatAmount(-0.001), "-0.00");
  EXPECT_EQ(FormatAmount(1e23), "99999999999999992000000.00");
  EXPECT_EQ(FormatPercent(15), "15.00 %");
}

}  // namespace
