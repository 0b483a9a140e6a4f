// The CSV writer of text cells: what each cell becomes (quoted when it holds a
// comma, a quote or a line break, its quotes doubled; as it stands otherwise),
// the same text however its cells are handed in (one by one, a stretch of a
// record read in place, written in place) and whatever the buffer's size, into
// a file or a sink; and a failed write told by its errno.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "spreadsheet/csv_writer.h"
#include "tests/batch/text_sink.h"

namespace {

constexpr char kMark[] = "\xEF\xBB\xBF";

struct QuotingCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;
  const char* text;  // after the byte-order mark
};

const QuotingCase kQuoting[] = {
    {"plain cells one comma apart", {{"a", "b", "c"}}, "a,b,c\r\n"},
    {"a comma quoted", {{"1,000.00", "x"}}, "\"1,000.00\",x\r\n"},
    {"quotes doubled", {{"he said \"hi\"", "\""}}, "\"he said \"\"hi\"\"\",\"\"\"\"\r\n"},
    {"line breaks of every kind quoted", {{"a\nb", "c\rd", "e\r\nf"}}, "\"a\nb\",\"c\rd\",\"e\r\nf\"\r\n"},
    {"blanks, tabs, semicolons and formulas as they stand", {{" a ", "\tb", "c;d", "=1+2", "'x"}},
     " a ,\tb,c;d,=1+2,'x\r\n"},
    {"empty cells and a row of one empty cell", {{"", "", ""}, {""}, {"z"}}, ",,\r\n\r\nz\r\n"},
    {"Chinese and emoji as they stand", {{"张三", "方案 😀"}}, "张三,方案 😀\r\n"},
};

// `rows` through a writer with a buffer of `bufferSize` bytes into `sink`.
template <typename Sink>
void Write(const std::vector<std::vector<std::string>>& rows, Sink& sink, std::size_t bufferSize) {
  CsvWriter csv(sink, bufferSize);
  for (const std::vector<std::string>& row : rows) {
    for (const std::string& cell : row) csv.Cell(cell);
    csv.EndRow();
  }
  EXPECT_TRUE(csv.Finish());
}

std::string ThroughFile(const std::vector<std::vector<std::string>>& rows, std::size_t bufferSize) {
  const int fd = memfd_create("csv_writer_test", 0);
  Write(rows, fd, bufferSize);
  std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  EXPECT_EQ(pread(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
  close(fd);
  return text;
}

TEST(CsvWriter, CellsQuotedWhereASpreadsheetNeedsIt) {
  for (const QuotingCase& c : kQuoting) {
    SCOPED_TRACE(c.name);
    // The smallest buffer flushes within nearly every cell.
    for (const std::size_t bufferSize : {std::size_t{1}, std::size_t{17}, CsvWriter::kBufferSize}) {
      TextSink sink;
      Write(c.rows, sink, bufferSize);
      EXPECT_EQ(sink.bytes, kMark + std::string(c.text)) << bufferSize;
      EXPECT_EQ(ThroughFile(c.rows, bufferSize), sink.bytes) << bufferSize;
    }
  }
}

// A record read in place gives its cells as views into one text, one comma
// apart: copied at once only where that is what the cells one by one give.
TEST(CsvWriter, CellsOfOneTextAsEachAlone) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> cells;  // each cell's place and size in `text`
    const char* written;
  };
  const Case cases[] = {
      {"a record's cells", "a,bb,,c", {{0, 1}, {2, 2}, {5, 0}, {6, 1}}, "a,bb,,c"},
      {"a cell holding a quote", "x,y\"z,w", {{0, 1}, {2, 3}, {6, 1}}, "x,\"y\"\"z\",w"},
      {"a cell holding a comma", "a,b,c", {{0, 3}, {4, 1}}, "\"a,b\",c"},
      {"cells apart by other than one comma", "a;b,c", {{0, 1}, {2, 1}, {4, 1}}, "a,b,c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string_view> cells;
    for (const auto& [at, size] : c.cells) cells.emplace_back(c.text.data() + at, size);
    TextSink sink;
    CsvWriter csv(sink, 4);
    csv.Cell("first");
    csv.Cells(cells);
    csv.EndRow("last");
    csv.Cells(cells);
    csv.EndRow("");
    EXPECT_TRUE(csv.Finish());
    EXPECT_EQ(sink.bytes, kMark + std::string("first,") + c.written + ",last\r\n" + c.written + ",\r\n");
  }
}

TEST(CsvWriter, CellsWrittenInPlaceBetweenOthers) {
  TextSink sink;
  CsvWriter csv(sink, 8);
  const char* const texts[] = {"12.50", "", "0.00 %"};
  csv.CellsInPlace(3, 6, [&](std::size_t i, char* out) { return std::copy_n(texts[i], std::strlen(texts[i]), out); });
  csv.Cell("a,b");
  csv.CellsInPlace(1, 40, [](std::size_t, char* out) { return std::copy_n("99", 2, out); });  // more room than the buffer has
  csv.EndRow();
  EXPECT_TRUE(csv.Finish());
  EXPECT_EQ(sink.bytes, kMark + std::string("12.50,,0.00 %,\"a,b\",99\r\n"));
}

TEST(CsvWriter, AFailedWriteIsToldByItsErrno) {
  const int readOnly = open("/dev/null", O_RDONLY);
  ASSERT_GE(readOnly, 0);
  CsvWriter csv(readOnly, 16);
  for (int i = 0; i < 10; ++i) csv.Cell("more than the buffer holds");
  csv.EndRow();
  EXPECT_FALSE(csv.Finish());
  EXPECT_EQ(csv.error(), EBADF);
  close(readOnly);
}

}  // namespace
