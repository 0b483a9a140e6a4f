// Any bytes as a staff list, in any encoding setting and cut into reads of any
// size: the planner must neither crash nor hang, and must end either with a
// complete CSV output of one record per row read (the header's width each)
// or with problems reported. The CSV reader, behind the header's separator
// detection, must read the same bytes to the same records whether they come
// whole or in those pieces.
//
// What every input needs and a fresh one would only make again (the output's
// memory file, the stream of problems, the decoder's buffers) is made once;
// readers make their buffers only when a record is cut, as long as it is.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/header_separator.h"
#include "batch/text_decoder.h"

namespace {

// The output's records: how many, and whether all are as wide as the first.
class Count : public CsvRecords {
 public:
  std::size_t records = 0, width = 0;
  void Record(const CsvRecord& record) override {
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
// its flags, in one text.
class Keep : public CsvRecords {
 public:
  std::string records;
  long overlong = 0;
  void Record(const CsvRecord& record) override {
    Raw(record.cells.size());
    for (std::string_view cell : record.cells) {
      Raw(cell.size());
      records += cell;
    }
    Raw(record.line);
    records += static_cast<char>(record.replacedBytes | record.unclosedQuote << 1);
  }
  void Overlong(long line) override { overlong = line; }

 private:
  // A number as its bytes: cheaper than its digits, and as exact.
  template <typename Number>
  void Raw(Number number) {
    records.append(reinterpret_cast<const char*>(&number), sizeof number);
  }
};

void ReadInPieces(std::string_view text, std::size_t piece, Keep& keep) {
  CsvReader reader(keep);
  HeaderSeparator separated(reader);
  for (std::size_t at = 0; at < text.size(); at += piece) separated.Target().Text(text.substr(at, piece), false);
  separated.Finish();
}

// The problems' stream: only whether anything was written matters.
std::size_t problemBytes = 0;
ssize_t CountProblem(void*, const char*, std::size_t size) {
  problemBytes += size;
  return static_cast<ssize_t>(size);
}

// Reads the file `fd` from its start into `reader`, a piece at a time.
void ReadBack(int fd, CsvReader& reader) {
  static char piece[1 << 16];
  bool first = true;
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, piece, sizeof piece, at);
    if (n < 0) std::abort();
    if (n == 0) break;
    std::string_view text(piece, static_cast<std::size_t>(n));
    if (first && !text.starts_with("\xEF\xBB\xBF")) std::abort();  // the byte-order mark
    reader.Text(first ? text.substr(3) : text, false);
    first = false;
    at += n;
  }
  reader.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the encoding, --keep-going and the size of the reads.
  const Encoding encodings[] = {Encoding::Detect, Encoding::Utf8, Encoding::Gb18030, Encoding::Detect};
  const Encoding encoding = encodings[data[0] & 3];
  const bool keepGoing = data[0] & 4;
  const std::size_t readSize = (data[0] >> 3) == 0 ? 1 << 18 : (data[0] >> 3);
  ++data;
  --size;

  {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Keep whole, pieces;
    ReadInPieces(text, text.size() + 1, whole);
    ReadInPieces(text, readSize, pieces);
    if (whole.records != pieces.records || whole.overlong != pieces.overlong) {
      std::fprintf(stderr, "the reader read the text differently in pieces of %zu\n", readSize);
      std::abort();
    }
  }

  static const int out = memfd_create("batch_fuzzer", 0);
  static std::FILE* const errors = fopencookie(nullptr, "w", {nullptr, CountProblem, nullptr, nullptr});
  static TextDecoder decoder(Encoding::Detect);
  if (out < 0 || !errors || ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) std::abort();
  problemBytes = 0;
  decoder.Restart(encoding);
  bool complete = false;
  long rows = 0;
  {
    CsvWriter writer(out, 4096);  // small: a fresh buffer for every input
    const BatchSettings settings{"fuzz.csv", keepGoing, false, false};
    BatchRun run(settings, writer, decoder, errors);
    CsvReader records(run);
    HeaderSeparator reader(records);
    for (std::size_t at = 0; at < size;) {
      const std::span<char> space = decoder.Space();
      const std::size_t n = std::min(std::min(readSize, size - at), space.size());
      std::memcpy(space.data(), data + at, n);
      decoder.Decode(n, reader.Target());
      at += n;
    }
    decoder.Finish(reader.Target());
    reader.Finish();
    run.EndOfInput();
    complete = run.OutputComplete();
    rows = run.rows();
    std::string problem;
    if (!writer.Finish(problem)) std::abort();
  }
  std::fflush(errors);
  const bool reported = problemBytes > 0;

  if (!complete && !reported) {
    std::fprintf(stderr, "the output was refused without a reason\n");
    std::abort();
  }
  if (complete) {
    // The output reads back as one header and one record per row, all as wide.
    Count count;
    CsvReader reader(count);
    ReadBack(out, reader);
    if (count.records != static_cast<std::size_t>(rows) + 1) {
      std::fprintf(stderr, "%zu records written for %ld rows\n", count.records, rows);
      std::abort();
    }
  }
  return 0;
}
