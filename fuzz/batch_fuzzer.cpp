// Any bytes as a staff list, in any encoding setting and cut into reads of any
// size: the planner must neither crash nor hang, and must end either with a
// complete CSV output of one record per row read (the header's width each)
// or with problems reported. The CSV reader, behind the header's separator
// detection, must read the same bytes to the same records whether they come
// whole or in those pieces.
//
// What every input needs and a fresh one would only make again (the texts of
// the output and of the records) is made once; readers make their buffers
// only when a record is cut, as long as it is.
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "plans/plans_csv.h"
#include "spreadsheet/csv_reader.h"
#include "spreadsheet/separator_detection.h"
#include "spreadsheet/text_decoder.h"

namespace {

// The output's records: how many, and whether all are as wide as the first.
class Count : public RowSink {
 public:
  std::size_t records = 0, width = 0;
  void Record(const CellRow& record) override {
    if (records++ == 0) width = record.cells.size();
    if (record.cells.size() == width) return;
    std::fprintf(stderr, "a record of %zu cells under a header of %zu\n", record.cells.size(), width);
    std::abort();
  }
  void Overlong(long) override {
    std::fprintf(stderr, "the output has a record longer than the reader takes\n");
    std::abort();
  }
};

// Everything the reader hands on, to compare two readings: each record's
// number of cells, its cells (each with its length before it), its line and
// its flags, as one text. The first reading writes that text; a second one
// only compares itself with it as it goes, so it builds nothing.
class Keep : public RowSink {
 public:
  // Writes into `text`, emptied first; or, when `compare`, reads it.
  Keep(std::string& text, bool compare) : text_(text), compare_(compare) {
    if (!compare_) text_.clear();
  }
  long overlong = 0;
  // Whether every record matched the text, and the text has no more.
  bool Same() const { return same_ && at_ == text_.size(); }

  void Record(const CellRow& record) override {
    Raw(record.cells.size());
    for (std::string_view cell : record.cells) {
      Raw(cell.size());
      Put(cell);
    }
    Raw(record.line);
    const char flags = static_cast<char>(record.replacedBytes | record.unclosedQuote << 1);
    Put({&flags, 1});
  }
  void Overlong(long line) override { overlong = line; }

 private:
  void Put(std::string_view bytes) {
    if (!compare_) {
      text_ += bytes;
    } else if (same_) {
      same_ = text_.size() - at_ >= bytes.size() && text_.compare(at_, bytes.size(), bytes) == 0;
      at_ += bytes.size();
    }
  }
  // A number as its bytes: cheaper than its digits, and as exact.
  template <typename Number>
  void Raw(Number number) {
    Put({reinterpret_cast<const char*>(&number), sizeof number});
  }

  std::string& text_;
  const bool compare_;
  std::size_t at_ = 0;
  bool same_ = true;
};

void ReadInPieces(std::string_view text, std::size_t piece, Keep& keep) {
  CsvReader reader(keep);
  SeparatorDetection separated(reader);
  for (std::size_t at = 0; at < text.size(); at += piece) separated.Target().Text(text.substr(at, piece), false);
  separated.Finish();
}

// The output, kept in memory: a file would cost a truncation, writes and
// reads for every input.
class MemoryText final : public ZipSink {
 public:
  // Writes into `text`, emptied first.
  explicit MemoryText(std::string& text) : text_(text) { text_.clear(); }
  void Put(std::span<const char> bytes) override { text_.append(bytes.data(), bytes.size()); }

 private:
  std::string& text_;
};

// Its buffer small, so that short inputs already fill it and grow it with a long cell.
struct MemoryCsv {
  explicit MemoryCsv(std::string& text) : sink(text) {}
  MemoryText sink;
  PlansCsv writer{sink, 256};
};

// Reads the output `text` into `reader` in pieces, as a file is read.
void ReadBack(std::string_view text, CsvReader& reader) {
  if (!text.starts_with("\xEF\xBB\xBF")) std::abort();  // the byte-order mark
  text.remove_prefix(3);
  constexpr std::size_t piece = 1 << 16;
  for (std::size_t at = 0; at < text.size(); at += piece) reader.Text(text.substr(at, piece), false);
  reader.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the encoding, --keep-going and the size of the reads.
  const Encoding encodings[] = {Encoding::Detect, Encoding::Utf8, Encoding::Gb18030, Encoding::Detect};
  const Encoding encoding = encodings[data[0] & 3];
  const bool keepGoing = data[0] & 4;
  // Reads of 1 to 15 bytes cut every record at every byte; the rest, 16 bytes
  // to 512 KiB in powers of two, are reads as a file gives them (and cost far
  // less than cuts everywhere).
  const std::size_t choice = data[0] >> 3;
  const std::size_t readSize = choice < 16 ? choice + 1 : std::size_t{16} << (choice - 16);
  ++data;
  --size;

  {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static std::string records;
    Keep whole(records, false), pieces(records, true);
    ReadInPieces(text, text.size() + 1, whole);
    ReadInPieces(text, readSize, pieces);
    if (!pieces.Same() || whole.overlong != pieces.overlong) {
      std::fprintf(stderr, "the reader read the text differently in pieces of %zu\n", readSize);
      std::abort();
    }
  }

  static std::string output;
  bool complete = false;
  BatchResult result;
  {
    MemoryCsv plans(output);
    BatchOptions options;
    options.inputName = "fuzz.csv";
    options.keepGoing = keepGoing;
    options.encoding = encoding;
    // Pushed as text whatever its first bytes: a workbook's are read by the workbook fuzzer.
    BatchRun run(options, plans.writer);
    for (std::size_t at = 0; at < size;) {
      const std::span<char> space = run.Space();
      const std::size_t n = std::min(std::min(readSize, size - at), space.size());
      std::memcpy(space.data(), data + at, n);
      run.Push(n);
      at += n;
    }
    run.EndInput();
    complete = run.Keeps();
    std::string problem;
    if (!plans.writer.Finish(problem)) std::abort();
    result = run.Finish(complete, "plans.csv");
  }
  const bool reported = result.counts.problems > 0;
  const long rows = result.counts.rows;

  if (!complete && !reported) {
    std::fprintf(stderr, "the output was refused without a reason\n");
    std::abort();
  }
  if (complete) {
    // The output reads back as one header and one record per row, all as wide.
    Count count;
    CsvReader reader(count);
    ReadBack(output, reader);
    if (count.records != static_cast<std::size_t>(rows) + 1) {
      std::fprintf(stderr, "%zu records written for %ld rows\n", count.records, rows);
      std::abort();
    }
  }
  return 0;
}
