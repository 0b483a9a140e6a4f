// The CSV reader on the forms spreadsheets write and on the edges of its own
// buffering: every case is read whole, cut at every byte into two pieces, and
// a byte at a time, and must give the same records and lines each way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spreadsheet/csv_reader.h"

namespace {

struct Read {
  std::vector<std::vector<std::string>> cells;
  std::vector<long> lines;
  std::vector<bool> replaced;
  std::vector<bool> unclosed;
  long overlong = 0;  // the line reported, 0 for none
  bool operator==(const Read&) const = default;
};

class Collect : public RowSink {
 public:
  Read read;
  void Record(const CellRow& record) override {
    read.cells.emplace_back(record.cells.begin(), record.cells.end());
    read.lines.push_back(record.line);
    read.replaced.push_back(record.replacedBytes);
    read.unclosed.push_back(record.unclosedQuote);
  }
  void Overlong(long line) override {
    EXPECT_EQ(read.overlong, 0) << "reported twice";
    read.overlong = line;
  }
};

// `pieces` cut the text; a piece "\x01" stands for one replaced piece (U+FFFD).
Read ReadPieces(const std::vector<std::string>& pieces) {
  Collect collect;
  CsvReader reader(collect);
  for (const std::string& piece : pieces) {
    if (piece == "\x01") reader.Text("\xEF\xBF\xBD", true);
    else reader.Text(piece, false);
  }
  reader.Finish();
  return collect.read;
}

// The same records however the text is cut.
Read ReadEveryWay(const std::string& text) {
  const Read whole = ReadPieces({text});
  for (std::size_t cut = 0; cut <= text.size(); ++cut)
    EXPECT_EQ(ReadPieces({text.substr(0, cut), text.substr(cut)}), whole) << "cut at " << cut;
  std::vector<std::string> bytes;
  for (char c : text) bytes.emplace_back(1, c);
  EXPECT_EQ(ReadPieces(bytes), whole) << "a byte at a time";
  return whole;
}

using Cells = std::vector<std::vector<std::string>>;

TEST(CsvReader, FormsSpreadsheetsWrite) {
  struct Case {
    const char* name;
    std::string text;
    Cells cells;
    std::vector<long> lines;
  };
  const Case cases[] = {
      {"empty input", "", {}, {}},
      {"blank lines only", "\r\n\n\r\r\n", {}, {}},
      {"no final line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"an empty last line", "a\n\n", {{"a"}}, {1}},
      {"empty cells", ",\n,,x,\n", {{"", ""}, {"", "", "x", ""}}, {1, 2}},
      {"blanks belong to cells", " a , b \n", {{" a ", " b "}}, {1}},
      {"commas and quotes in quotes", "\"a,b\",\"say \"\"hi\"\"\",\"\"\"\"\n", {{"a,b", "say \"hi\"", "\""}}, {1}},
      {"an empty quoted cell", "\"\",x\n", {{"", "x"}}, {1}},
      {"line breaks in quotes", "\"a\r\nb\",\"c\nd\re\"\r\nx\r\n", {{"a\r\nb", "c\nd\re"}, {"x"}}, {1, 5}},
      {"CR line ends", "a\rb\r\rc", {{"a"}, {"b"}, {"c"}}, {1, 2, 4}},
      {"mixed line ends", "a\r\n\nb\n\r\nc\r", {{"a"}, {"b"}, {"c"}}, {1, 3, 5}},
      {"a quote inside an unquoted cell is text", "ab\"c,d\"\n", {{"ab\"c", "d\""}}, {1}},
      {"text after a closing quote is kept", "\"ab\"c\"d,\"x\"\"\"y\n", {{"abc\"d", "x\"y"}}, {1}},
      {"a quote at the very end", "\"a\"", {{"a"}}, {1}},
      {"a doubled quote at the very end", "a,\"\"\"\"", {{"a", "\""}}, {1}},
      {"cells longer than a vector step", "0123456789abcdefghij,0123456789abcdefg\r\n\"0123456789abcdef\"\"\"",
       {{"0123456789abcdefghij", "0123456789abcdefg"}, {"0123456789abcdef\""}}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadEveryWay(c.text);
    EXPECT_EQ(read.cells, c.cells);
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.overlong, 0);
  }
}

TEST(CsvReader, AQuoteLeftOpenEndsWithTheInput) {
  const Read read = ReadEveryWay("a\n\"b,\"\"c\r\nd");
  EXPECT_EQ(read.cells, (Cells{{"a"}, {"b,\"c\r\nd"}}));
  EXPECT_EQ(read.lines, (std::vector<long>{1, 2}));
  EXPECT_EQ(read.unclosed, (std::vector<bool>{false, true}));
}

// A replaced piece marks the record it falls in, and only that one, wherever
// the pieces around it were cut.
TEST(CsvReader, ReplacedBytesMarkTheirRecord) {
  const Read read = ReadPieces({"a,b\nc", "\x01", ",d\n\"e\n", "\x01", "\"\n", "\x01", "\nf\n"});
  EXPECT_EQ(read.cells, (Cells{{"a", "b"}, {"c\xEF\xBF\xBD", "d"}, {"e\n\xEF\xBF\xBD"}, {"\xEF\xBF\xBD"}, {"f"}}));
  EXPECT_EQ(read.lines, (std::vector<long>{1, 2, 3, 5, 6}));
  EXPECT_EQ(read.replaced, (std::vector<bool>{false, true, true, true, false}));
}

// The caps hold for a record read in place and for one gathered from many
// pieces; a record of exactly the cap is read.
TEST(CsvReader, RecordsBeyondTheCapsStopTheReading) {
  const std::string atCap = "\"" + std::string(CsvReader::kMaxRecordBytes - 2, 'x') + "\"";
  const std::string overCap = "\"" + std::string(CsvReader::kMaxRecordBytes, 'x');
  const std::string cells(CsvReader::kMaxCells - 1, ','), tooMany(CsvReader::kMaxCells, ',');
  struct Case {
    const char* name;
    std::string text;
    std::size_t records;
    long overlong;
  };
  const Case cases[] = {
      {"a record of a mebibyte", "a\n" + atCap + "\nb\n", 3, 0},
      {"a quote left open", "a\n\n" + overCap + "\"\nb\n", 1, 3},
      {"16384 cells", "a\n" + cells + "\nb\n", 3, 0},
      {"more cells", "a\n" + tooMany + "\nb\n", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t piece : {c.text.size(), std::size_t{1000}, std::size_t{7}}) {
      std::vector<std::string> pieces;
      for (std::size_t at = 0; at < c.text.size(); at += piece) pieces.push_back(c.text.substr(at, piece));
      const Read read = ReadPieces(pieces);
      EXPECT_EQ(read.cells.size(), c.records) << piece;
      EXPECT_EQ(read.overlong, c.overlong) << piece;
    }
  }
}

}  // namespace
