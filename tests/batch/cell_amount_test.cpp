// Strict reading of amount cells: what a spreadsheet writes is read to the very
// double the window reads from the same figure, and everything else is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "amount_text/amount_text.h"
#include "batch/cell_amount.h"
#include "tests/batch/reference/cell_amount_reference.h"

namespace {

// A cell paired with a figure rather than a number: the expected double comes from running
// ParseAmount on sameAs, so the test demands agreement between the two readers and holds no
// rounded constants of its own.
struct Accepted {
  const char* cell;
  const char* sameAs;  // the figure the window reads to the same double
};

// An empty or blank-only cell counts as zero, not as a refusal. Commas are dropped only where they
// part proper groups of three, and a minus on zero is kept. The last row is 2^53 + 1, which no
// double holds exactly, so both readers must round it the same way.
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

// One comma out of place refuses the cell: a group too short ("1,23") or too long ("1,2345"), a
// first group of four digits ("1234,567") or a comma after the point. Grouped figures may not
// start with a zero either ("0,123", "012,345"). The exponent letter is e or E, so "5d3" fails,
// and blanks may stand around a figure but not inside it.
const char* const kRefused[] = {
    "5k",     "五千",   "12..5",  "1,23",   "1,2345", ",123",   "1234,567", "5,000,",  "5,,000", "-",
    "+",      ".",      "-.",     "1e",     "1e+",    "5d3",    "0x10",     "inf",     "nan",    "5 000",
    "5%",     "--5",    "+-5",      "1.2.3",   "5,000.00.0", "5.000,00",
    "1,000.5,0", "e5",  "'5000",  "5000'",  "\"5\"",  "0,123",  "012,345", "5.5d3",  "1e5D",
};

TEST(CellAmount, AcceptedCellsReadAsTheWindowReadsTheFigure) {
  for (const Accepted& c : kAccepted) {
    // No row of the table reads as 12345, so a reader that returns true without storing its result
    // is caught by the comparisons below.
    double value = 12345;
    ASSERT_TRUE(ReadCellAmount(c.cell, value)) << "'" << c.cell << "'";
    const double expected = ParseAmount(c.sameAs);
    // -0.0 == 0.0 holds, so the equality below would let a lost minus on "-0" or "-0.00" through;
    // the sign bit is compared on its own.
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << "'" << c.cell << "'";
    // Exact equality, with no tolerance: a difference in the last bit is a failure.
    EXPECT_TRUE(value == expected) << "'" << c.cell << "': " << value << " vs " << expected;
  }
}

TEST(CellAmount, EverythingElseIsRefusedAndLeavesTheValue) {
  for (const char* cell : kRefused) {
    // The start value doubles as the check that a refusal writes nothing, not even the part of the
    // figure read before the bad character.
    double value = 12345;
    EXPECT_FALSE(ReadCellAmount(cell, value)) << "'" << cell << "'";
    EXPECT_EQ(value, 12345) << "'" << cell << "'";
  }
}

// Grouped and plain writings of random figures give the same double.
TEST(CellAmount, GroupedFiguresEqualPlainOnes) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    // Hundredths below 10^14, so the integer part has at most 12 digits and takes at most three
    // commas.
    const unsigned long long units = random() % 100000000000000ull;
    char plain[64];
    // The two-digit padding keeps the hundredths in place: 1234505 units become "12345.05", not
    // "12345.5".
    std::snprintf(plain, sizeof plain, "%s%llu.%02llu", random() % 2 ? "-" : "", units / 100, units % 100);
    std::string grouped;
    const std::string text = plain;
    const std::size_t point = text.find('.');
    // The first digit's index. Without it the sign of "-123456.00", which has six digits after it,
    // would be followed by a comma: "-,123,456.00".
    const std::size_t begin = text[0] == '-' ? 1 : 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
      grouped += text[k];
      // For "-1234567.89" the point is at 8: at k = 1 six digits are left and at k = 4 three, so
      // commas follow the 1 and the 4, giving "-1,234,567.89". From the point onwards the unsigned
      // subtraction wraps, which is harmless because the next line asks for k < point.
      const std::size_t left = point - k - 1;  // integer digits still to come
      if (k >= begin && k < point && left > 0 && left % 3 == 0) grouped += ',';
    }
    double value = 0;
    // ASSERT ends the test at the first bad figure; with EXPECT one fault could print many
    // thousands of failures.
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
    // The second draw is made only when the first gives no minus, so minus, plus and no sign each
    // come about a third of the time.
    std::string figure = random() % 3 == 0 ? "-" : random() % 2 ? "+" : "";
    // Ranges from 0 to digits inclusive. 0 puts the point in front, as in ".123"; a value equal to
    // digits is never met by d below, so that figure has no point and none ends in one.
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && random() % 2) figure += '.';
      figure += static_cast<char>('0' + random() % 10);
    }
    double value = 0;
    // Only the cell gets the blanks; ParseAmount below is handed the bare figure, sign included.
    ASSERT_TRUE(ReadCellAmount(random() % 2 ? " " + figure + " " : figure, value)) << figure;
    const double expected = ParseAmount(figure);
    ASSERT_TRUE(value == expected && std::signbit(value) == std::signbit(expected)) << figure;
  }
}

}  // namespace

namespace {

// A figure as spreadsheets dress it: the cell, and the figure the window
// reads to the same double when it is written plainly.
struct Dressed {
  // Says which rule the row stands for; it is printed with a failure, where the cell's own
  // characters may be hard to tell apart.
  const char* name;
  const char* cell;
  // Parentheses are written here as a minus, so "(500)" pairs with "-500" and "(0)" with "-0".
  const char* plain;
};

// The sign may stand on either side of the mark, but only one sign is given, and parentheses take
// its place. Full-width figures have their own comma, point and signs, while the marks, 元 and the
// ASCII parentheses go with either width of digits.
const Dressed kDressed[] = {
    {"a currency mark", "￥5000", "5000"},
    {"the half-width yen mark", "¥5,000.00", "5000.00"},
    {"RMB", "RMB5000", "5000"},
    {"RMB and a blank", "RMB 5,000.00", "5000.00"},
    {"a minus before the mark", "-￥500", "-500"},
    {"a minus after the mark", "￥-500", "-500"},
    {"a plus before the mark", "+￥500", "500"},
    {"a plus after RMB and a blank", "RMB +500", "500"},
    {"Excel's accounting format", " ￥5,000.00 ", "5000.00"},
    {"its negative, the fill between mark and sign", " ￥  -5,000.00 ", "-5000.00"},
    {"a no-break space after the mark", "￥\u00A0500", "500"},
    {"a trailing 元", "5000元", "5000"},
    {"元 after a blank", "5,000.00 元", "5000.00"},
    {"a minus and 元", "-1,200元", "-1200"},
    {"a mark and 元", "￥500元", "500"},
    {"an accounting negative", "(500)", "-500"},
    {"an accounting negative with groups and decimals", "(5,000.00)", "-5000.00"},
    {"an accounting negative around the mark", "(￥500.00)", "-500.00"},
    {"an accounting negative around RMB and 元", "(RMB 500元)", "-500"},
    {"blanks inside the parentheses", "( ￥500 )", "-500"},
    {"Excel's padding after the parentheses", "(500.00) ", "-500.00"},
    {"a zero in parentheses keeps its sign", "(0)", "-0"},
    {"a zero after a minus and the mark", "-￥0.00", "-0.00"},
    {"full-width digits", "５０００", "5000"},
    {"full-width digits and 元", "５０００元", "5000"},
    {"full-width groups and point", "５，０００．５０", "5000.50"},
    {"a full-width minus", "－５００", "-500"},
    {"a full-width plus", "＋５００", "500"},
    {"a full-width minus after the mark", "￥－５，０００", "-5000"},
    {"full-width digits in parentheses", "(５００)", "-500"},
    {"full-width digits after RMB", "RMB５００", "500"},
    {"no-break spaces around", "\u00A05000\u00A0", "5000"},
    {"ideographic spaces around", "\u3000５０００元\u3000", "5000"},
    {"tabs and a line end around", "\t(￥500)\r\n", "-500"},
    {"a point first", "￥.5", ".5"},
    {"a point last", "5.元", "5."},
    {"an exponent after the mark", "￥1.5E+07", "1.5e7"},
    {"a long figure", "(￥123456789012345678901234567890)", "-123456789012345678901234567890"},
    {"beyond a double (the planner's own fault)", "(1e400)", "-1e400"},
};

struct Refused {
  const char* name;
  const char* cell;
};

const Refused kStillRefused[] = {
    {"a sign on both sides of the mark", "-￥-500"},
    {"a sign twice after the mark", "￥--500"},
    {"a sign after the figure", "500-"},
    {"a blank after the sign", "- 500"},
    {"a blank between the sign and the mark", "- ￥500"},
    {"a blank between the mark's sign and the figure", "￥- 500"},
    {"two currency marks", "￥￥500"},
    {"two other currency marks", "¥RMB500"},
    {"a mark after the figure", "500￥"},
    {"RMB after the figure", "500 RMB"},
    {"元 before the figure", "元500"},
    {"元 twice", "500元元"},
    {"元 then a mark", "500元￥"},
    {"a minus inside the parentheses", "(-500)"},
    {"a minus after the mark inside them", "(￥-500)"},
    {"a minus before the mark inside them", "(-￥500)"},
    {"a plus inside them", "(+500)"},
    {"a minus outside them", "-(500)"},
    {"a mark outside them", "￥(500)"},
    {"元 outside them", "(500)元"},
    {"parentheses twice", "((500))"},
    {"a parenthesis not closed", "(500"},
    {"a parenthesis not opened", "500)"},
    {"empty parentheses", "()"},
    {"RMB without a figure", "RMB"},
    {"RMB and a blank without a figure", "RMB "},
    {"a mark and a sign without a figure", "-￥"},
    {"a mark and 元 without a figure", "￥元"},
    {"元 alone", "元"},
    {"a mark in parentheses without a figure", "(￥)"},
    {"a point without a digit", "￥."},
    {"rmb in small letters", "rmb500"},
    {"RMB in full-width letters", "ＲＭＢ500"},
    {"full-width digits after ASCII ones", "5０００"},
    {"ASCII digits after full-width ones", "５000"},
    {"an ASCII comma among full-width digits", "５,０００"},
    {"full-width digits in an ASCII group", "1,０００"},
    {"a full-width minus before ASCII digits", "－500"},
    {"an ASCII minus before full-width digits", "-５００"},
    {"a full-width minus before the mark and ASCII digits", "－￥500"},
    {"an ideographic space inside the figure", "5\u3000000"},
    {"an ideographic space among full-width digits", "５\u3000０００"},
    {"a no-break space inside the figure", "5\u00A0000"},
    {"a blank before 元 inside the figure", "5 000元"},
    {"groups that are not groups, after a mark", "￥1,23"},
    {"groups that are not groups, before 元", "1,23元"},
    {"groups that are not groups, in parentheses", "(1,23)"},
    {"full-width groups that are not groups", "１，２３"},
    {"a full-width exponent", "１．５Ｅ＋０７"},
    {"a d exponent after the mark", "￥5d3"},
    {"dollars", "$500"},
    {"dollars after the figure", "500$"},
    {"US dollars", "US$500"},
    {"Hong Kong dollars", "HK$500"},
    {"euros", "€500"},
    {"full-width parentheses", "（500）"},
    {"元整, as a cheque writes it", "5000元整"},
    {"a no-break space alone", "\u00A0"},
    {"an ideographic space alone", "\u3000"},
    {"a full-width point alone", "．"},
};

TEST(CellAmount, DressedFiguresReadAsTheWindowReadsThemPlainly) {
  for (const Dressed& c : kDressed) {
    SCOPED_TRACE(c.name);
    double value = 12345;
    ASSERT_TRUE(ReadCellAmount(c.cell, value)) << "'" << c.cell << "'";
    const double expected = ParseAmount(c.plain);
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << "'" << c.cell << "'";
    EXPECT_TRUE(value == expected) << "'" << c.cell << "': " << value << " vs " << expected;
    // The rule written as a regular expression reads the row the same.
    double modelled = 12345;
    // The order matters: modelled is compared only once the reference has accepted the cell.
    // Checking the reference against the table too keeps it fit to judge the compositions at the
    // end.
    EXPECT_TRUE(ReferenceCellAmount(c.cell, modelled) && modelled == expected &&
                std::signbit(modelled) == std::signbit(expected))
        << "'" << c.cell << "': " << modelled;
    // The figure alone is still the window's: the formula protection reads it so.
    double figure = 12345;
    // ReadCellFigure must stay the narrower reader: it refuses each row here, even those dressed
    // only in no-break spaces, and leaves its output alone. Widening it to share ReadCellAmount's
    // rules would fail here.
    EXPECT_FALSE(ReadCellFigure(c.cell, figure)) << "'" << c.cell << "'";
    EXPECT_EQ(figure, 12345);
  }
}

TEST(CellAmount, OtherDressIsRefusedAndLeavesTheValue) {
  for (const Refused& c : kStillRefused) {
    double value = 12345;
    EXPECT_FALSE(ReadCellAmount(c.cell, value)) << c.name << ": '" << c.cell << "'";
    EXPECT_EQ(value, 12345) << c.name;
    // Only the verdict of the reference counts here; what it leaves in value is not looked at.
    EXPECT_FALSE(ReferenceCellAmount(c.cell, value)) << c.name << ": the rule accepts '" << c.cell << "'";
  }
}

// Every composition of the dress's pieces, each in or out, around figures
// good and bad, is read as the rule written as a regular expression reads it.
TEST(CellAmount, EveryCompositionOfTheDressReadsAsTheRuleSays) {
  // Each list but the figures starts with an empty string, so each piece can be absent. Opening
  // and closing parentheses are drawn separately, which brings in the unpaired ones, and the two
  // sign lists together bring in signs on both sides of a mark.
  const char* const blanks[] = {"", "\u3000"};
  const char* const endBlanks[] = {"", " \u00A0"};
  const char* const opens[] = {"", "("};
  const char* const closes[] = {"", " )"};
  const char* const signs[] = {"", "-", "+", "－"};
  const char* const marks[] = {"", "￥", "¥", "RMB ", "$"};
  const char* const markSigns[] = {"", "-", "－"};
  // The bad figures are "1,23", whose group is short, and "5０0", which mixes widths; no dress
  // around them may make them readable.
  const char* const figures[] = {"500", "5,000.00", "５０００", "５，０００．５", "1,23", "5０0", ".5", "1.5E+07"};
  const char* const yuans[] = {"", "元", " 元"};
  int accepted = 0;
  for (const char* blank : blanks)
    for (const char* open : opens)
      for (const char* sign : signs)
        for (const char* mark : marks)
          for (const char* markSign : markSigns)
            for (const char* figure : figures)
              for (const char* yuan : yuans)
                for (const char* close : closes)
                  for (const char* endBlank : endBlanks) {
                    // The pieces in reading order; for instance "(" + "￥" + "500" + "元" + " )"
                    // gives "(￥500元 )".
                    const std::string cell = std::string(blank) + open + sign + mark + markSign + figure + yuan +
                                             close + endBlank;
                    double expected = 0, value = 12345;
                    const bool accept = ReferenceCellAmount(cell, expected);
                    ASSERT_EQ(ReadCellAmount(cell, value), accept) << "'" << cell << "'";
                    // For a refused cell the agreement on refusal is the whole check, since there
                    // is no expected value to compare.
                    if (!accept) continue;
                    ++accepted;
                    ASSERT_TRUE(value == expected && std::signbit(value) == std::signbit(expected))
                        << "'" << cell << "': " << value << " vs " << expected;
                  }
  // Two readers that both refused everything would agree on all 23040 compositions and pass the
  // loop without testing a single value.
  EXPECT_GT(accepted, 1000);  // the rule reads something
}

}  // namespace
