// A worksheet's cells as a spreadsheet shows them: numbers in a General cell,
// dates, the formats that make a number a date, and cell names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "spreadsheet/cell_names.h"
#include "spreadsheet/sheet_cells.h"

namespace {

// printf's %.15g (glibc rounds the exact binary value) with the exponent's E
// upper-case: the reference for General text.
std::string Reference(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value == 0 ? 0.0 : value);
  std::string out(text);
  const std::size_t e = out.find('e');
  if (e != std::string::npos) out[e] = 'E';
  return out;
}

std::string General(double value) {
  std::string out;
  GeneralText(value, out);
  return out;
}

TEST(GeneralText, ShowsWhatASpreadsheetShows) {
  struct Case {
    const char* name;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"binary tail behind a whole amount", 600.0000000000001, "600"},
      {"sum of tenths", 0.1 + 0.2, "0.3"},
      {"two decimals", 29360.93, "29360.93"},
      {"negative zero", -0.0, "0"},
      {"fifteen digits", 999999999999999, "999999999999999"},
      {"sixteen digits in exponent form", 1e15, "1E+15"},
      {"seventeen digits rounded", 12345678901234567.0, "1.23456789012346E+16"},
      {"four zeros after the point", 0.0001, "0.0001"},
      {"five in exponent form", 0.00001, "1E-05"},
      {"the smallest subnormal", 0x1p-1074, "4.94065645841247E-324"},
      {"the largest double", 1.7976931348623157e308, "1.79769313486232E+308"},
  };
  for (const Case& c : cases) EXPECT_EQ(General(c.value), c.shown) << c.name;
}

TEST(GeneralText, MatchesPrintfOnRandomDoubles) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 300000; ++i) {
    double value;
    if (i % 3 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    } else if (i % 3 == 1) {
      value = static_cast<double>(static_cast<std::int64_t>(random() % 100000000000)) / 100;  // cents
    } else {
      value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 100);
    }
    ASSERT_EQ(General(value), Reference(value)) << std::hexfloat << value;
  }
}

// A stored number taken as its own General text is what reading it and
// rounding it to 15 digits shows: short decimals of every length and place
// of the point, and the forms that are not their own text.
TEST(StoredNumber, OwnGeneralTextIsWhatRoundingShows) {
  std::mt19937_64 random(20261223);
  int owns = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string text = random() % 4 == 0 ? "-" : "";
    const int whole = static_cast<int>(random() % 18), fraction = static_cast<int>(random() % 18);
    for (int k = 0; k < whole; ++k) text += char('0' + random() % (k == 0 && random() % 3 ? 10 : 2));
    if (whole == 0) text += '0';
    if (fraction > 0) text += '.';
    for (int k = 0; k < fraction; ++k) text += char('0' + random() % (random() % 3 ? 10 : 1));
    double value;
    ASSERT_TRUE(ReadStoredNumber(text, value)) << text;
    if (!StoredIsGeneral(text)) continue;
    ++owns;
    ASSERT_EQ(text, General(value)) << text;
  }
  EXPECT_GT(owns, 10000);  // the comparison saw many
  for (const char* other : {"-0", "1.50", "01", "0.00001", "1234567890123456", "0.1234567890123456", "1e3", "+1"})
    EXPECT_FALSE(StoredIsGeneral(other)) << other;
  for (const char* text : {"0", "8000", "-1200.5", "0.0001", "999999999999999", "0.123456789012345"})
    EXPECT_TRUE(StoredIsGeneral(text)) << text;
}

// The General text found from a stored text of more digits is what reading
// the double and rounding it shows: the texts a writer gives doubles (their
// shortest digits and 17 of them), texts with a tail of 9s or 0s behind a
// rounding, and random long decimals, at every place of the point.
TEST(StoredNumber, RoundedGeneralTextIsWhatRoundingShows) {
  std::mt19937_64 random(20261224);
  int found = 0;
  const auto check = [&](const std::string& text) {
    std::string rounded;
    if (!RoundedGeneralText(text, rounded)) return;
    ++found;
    double value;
    ASSERT_TRUE(ReadStoredNumber(text, value)) << text;
    ASSERT_EQ(rounded, General(value)) << text;
  };
  for (int i = 0; i < 300000; ++i) {
    const double value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 110) - 80) *
                         (random() % 4 == 0 ? -1 : 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    if (std::strchr(text, 'e') == nullptr) check(text);
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 24), value);
    check(text);
    std::string digits = random() % 2 ? "0." : std::to_string(random() % 100000);
    digits += '.';
    if (digits.starts_with("0..")) digits = "0.";
    const int tail = static_cast<int>(random() % 25);
    const char fill = "09"[random() % 2];
    for (int k = 0; k < tail; ++k) digits += random() % 5 ? fill : char('0' + random() % 10);
    check(digits);
    check("-" + digits);
  }
  EXPECT_GT(found, 100000);  // the comparison saw many
  std::string out;
  const std::pair<const char*, const char*> shown[] = {
      {"537.5599999999999", "537.56"}, {"9806.360000000001", "9806.36"}, {"0.30000000000000004", "0.3"},
      {"-1200.0000000000002", "-1200"}, {"99999999999999.99", "100000000000000"}, {"0.00099999999999999991", "0.001"}};
  for (const auto& [text, general] : shown) {
    EXPECT_TRUE(RoundedGeneralText(text, out)) << text;
    EXPECT_EQ(out, general) << text;
  }
  // Near a midpoint, beyond the plain range, short or not a plain decimal: the double is read.
  for (const char* other : {"1.000000000000005", "1.0000000000000049", "123456789012345678", "999999999999999.97",
                            "0.00001234567890123456",
                            "8000", "1.5", "1e3", "-", "", "1.2.3", "12a4567890123456"})
    EXPECT_FALSE(RoundedGeneralText(other, out)) << other;
}

TEST(StoredNumber, IsADecimalNumberAndNothingElse) {
  double value = 0;
  EXPECT_TRUE(ReadStoredNumber("600.00000000000011", value));
  EXPECT_EQ(value, 600.0000000000001);
  EXPECT_TRUE(ReadStoredNumber("-1.5E-3", value));
  EXPECT_EQ(value, -0.0015);
  for (const char* bad : {"", "-", ".", "1e", "1,5", " 1", "1 ", "0x10", "inf", "1d3", "1E+309", "-1e400"})
    EXPECT_FALSE(ReadStoredNumber(bad, value)) << bad;
}

TEST(DateFormat, DatesAndTimesButNotNumbers) {
  struct Case {
    int id;
    const char* code;
    bool date;
  };
  const Case cases[] = {
      {14, "", true},
      {22, "", true},
      {31, "", true},  // a Chinese setting's built-in date (yyyy"年"m"月"d"日")
      {57, "", true},
      {0, "", false},
      {4, "", false},
      {49, "", false},
      {164, "yyyy\"年\"m\"月\"d\"日\"", true},
      {164, "[h]:mm:ss", true},
      {164, "hh:mm AM/PM", true},
      {164, "0.00\"days\"", false},
      {164, "[Red]#,##0.00;[Blue]-#,##0.00", false},
      {164, "\\d0.00", false},
      {164, "#,##0.00_);(#,##0.00)", false},
      {164, "[$-804]General", false},
      {164, "0.00E+00", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDateFormat(c.id, c.code), c.date) << c.id << " " << c.code;
}

TEST(DateText, SerialNumbersAsIsoDates) {
  struct Case {
    double serial;
    bool date1904;
    const char* text;  // nullptr: not a date
  };
  const Case cases[] = {
      {45352, false, "2024-03-01"},
      {45352.5, false, "2024-03-01 12:00:00"},
      {1, false, "1900-01-01"},
      {59, false, "1900-02-28"},
      {60, false, "1900-02-29"},  // the day the 1900 calendar counts that never was
      {61, false, "1900-03-01"},
      {0.25, false, "06:00:00"},
      {0, true, "1904-01-01"},
      {43890, true, "2024-03-01"},
      {2958465, false, "9999-12-31"},
      {2958466, false, nullptr},
      {-1, false, nullptr},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(DateText(c.serial, c.date1904, text), c.text != nullptr) << c.serial;
    if (c.text) {
      EXPECT_EQ(text, c.text) << c.serial;
    }
  }
}

TEST(CellReference, A1Names) {
  EXPECT_EQ(ColumnLetters(0), "A");
  EXPECT_EQ(ColumnLetters(25), "Z");
  EXPECT_EQ(ColumnLetters(26), "AA");
  EXPECT_EQ(ColumnLetters(16383), "XFD");
  std::size_t column = 0;
  long row = 0;
  EXPECT_TRUE(ReadCellReference("XFD1048576", column, row));
  EXPECT_EQ(column, 16383u);
  EXPECT_EQ(row, 1048576);
  EXPECT_TRUE(ReadCellReference("c12", column, row));
  EXPECT_EQ(column, 2u);
  EXPECT_EQ(row, 12);
  for (const char* bad : {"", "A", "1", "A0", "A01", "XFE1", "A1048577", "AAAA1", "A1B"})
    EXPECT_FALSE(ReadCellReference(bad, column, row)) << bad;
}

}  // namespace
