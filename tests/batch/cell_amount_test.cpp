// Strict reading of amount cells: what a spreadsheet writes is read to the very
// double the window reads from the same figure, and everything else is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "amount_text/amount_text.h"
#include "batch/cell_amount.h"

namespace {

struct Accepted {
  const char* cell;
  const char* sameAs;  // the figure the window reads to the same double
};

const Accepted kAccepted[] = {
    {"", "0"},
    {"   ", "0"},
    {"\t", "0"},
    {"5000", "5000"},
    {" 5000.00 ", "5000.00"},
    {"\t12\r\n", "12"},
    {"5,000.00", "5000.00"},
    {"1,234,567.89", "1234567.89"},
    {"-1,000", "-1000"},
    {"+5", "5"},
    {".5", ".5"},
    {"5.", "5."},
    {"-0", "-0"},
    {"-0.00", "-0.00"},
    {"1.5E+07", "1.5e7"},
    {"2.5e-3", "0.0025"},
    {"1e400", "1e400"},
    {"2.675", "2.675"},
    {"0.1", "0.1"},
    {"123456789012345678901234567890", "123456789012345678901234567890"},
    {"9,007,199,254,740,993", "9007199254740993"},
};

const char* const kRefused[] = {
    "5k",     "五千",   "12..5",  "1,23",   "1,2345", ",123",   "1234,567", "5,000,",  "5,,000", "-",
    "+",      ".",      "-.",     "1e",     "1e+",    "5d3",    "0x10",     "inf",     "nan",    "５０００",
    "5000元", "¥5000", "(5,000)", "5 000",  "5%",     "--5",    "+-5",      "1.2.3",   "5,000.00.0", "5.000,00",
    "1,000.5,0", "e5",  "'5000",  "5000'",  "\"5\"",  "0,123",  "012,345", "5.5d3",  "1e5D",
};

TEST(CellAmount, AcceptedCellsReadAsTheWindowReadsTheFigure) {
  for (const Accepted& c : kAccepted) {
    double value = 12345;
    ASSERT_TRUE(ReadCellAmount(c.cell, value)) << "'" << c.cell << "'";
    const double expected = ParseAmount(c.sameAs);
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << "'" << c.cell << "'";
    EXPECT_TRUE(value == expected) << "'" << c.cell << "': " << value << " vs " << expected;
  }
}

TEST(CellAmount, EverythingElseIsRefusedAndLeavesTheValue) {
  for (const char* cell : kRefused) {
    double value = 12345;
    EXPECT_FALSE(ReadCellAmount(cell, value)) << "'" << cell << "'";
    EXPECT_EQ(value, 12345) << "'" << cell << "'";
  }
}

// Grouped and plain writings of random figures give the same double.
TEST(CellAmount, GroupedFiguresEqualPlainOnes) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const unsigned long long units = random() % 100000000000000ull;
    char plain[64];
    std::snprintf(plain, sizeof plain, "%s%llu.%02llu", random() % 2 ? "-" : "", units / 100, units % 100);
    std::string grouped;
    const std::string text = plain;
    const std::size_t point = text.find('.');
    const std::size_t begin = text[0] == '-' ? 1 : 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
      grouped += text[k];
      const std::size_t left = point - k - 1;  // integer digits still to come
      if (k >= begin && k < point && left > 0 && left % 3 == 0) grouped += ',';
    }
    double value = 0;
    ASSERT_TRUE(ReadCellAmount(grouped, value)) << grouped;
    ASSERT_TRUE(value == ParseAmount(plain)) << grouped;
    ASSERT_TRUE(ReadCellAmount(plain, value)) << plain;
    ASSERT_TRUE(value == ParseAmount(plain)) << plain;
  }
}

}  // namespace

namespace {

// Figures of up to 20 digits with the point anywhere, signs and blanks: the
// cell's value is ParseAmount's, on the quick paths (up to 15 digits) and off
// them.
TEST(CellAmount, RandomFiguresReadAsParseAmountReadsThem) {
  std::mt19937_64 random(8);
  for (int i = 0; i < 500000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 20);
    std::string figure = random() % 3 == 0 ? "-" : random() % 2 ? "+" : "";
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && random() % 2) figure += '.';
      figure += static_cast<char>('0' + random() % 10);
    }
    double value = 0;
    ASSERT_TRUE(ReadCellAmount(random() % 2 ? " " + figure + " " : figure, value)) << figure;
    const double expected = ParseAmount(figure);
    ASSERT_TRUE(value == expected && std::signbit(value) == std::signbit(expected)) << figure;
  }
}

}  // namespace
