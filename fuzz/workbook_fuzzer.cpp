// Any bytes as a workbook: the ZIP reader on the bytes as an archive, and the
// workbook reader on the bytes as the first sheet's XML, stored in an archive
// with shared strings and a date style. Neither may crash or hang; every row
// handed on has a kind of value for each cell, a row number of a sheet and no
// more cells than a sheet's columns; the rows are planned as the command plans
// them. The XML reader must read the sheet to the same elements and text
// whether it comes whole or cut into pieces of any size, and the workbook
// reader to the same records.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_run.h"
#include "batch/csv_writer.h"
#include "batch/workbook_reader.h"
#include "batch/xml_stream.h"
#include "batch/zip_reader.h"
#include "tests/batch/stored_archive.h"

namespace {

class MemoryFile final : public RandomAccessFile {
 public:
  explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}
  bool ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (offset > bytes_.size() || into.size() > bytes_.size() - offset) return false;
    bytes_.copy(into.data(), into.size(), static_cast<std::size_t>(offset));
    return true;
  }
  std::uint64_t Size() const override { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

// The rows' checks, then on to the planner.
class Checked final : public CsvRecords {
 public:
  explicit Checked(CsvRecords& next) : next_(next) {}
  void Record(const CsvRecord& record) override {
    if (record.values.size() != record.cells.size() || record.line < 1 || record.line > 1048576 ||
        record.cells.size() > 16384) {
      std::fprintf(stderr, "a row %ld of %zu cells and %zu kinds\n", record.line, record.cells.size(),
                   record.values.size());
      std::abort();
    }
    next_.Record(record);
  }
  void Overlong(long line) override { next_.Overlong(line); }

 private:
  CsvRecords& next_;
};

// The elements and text the XML reader hands on, in one text; adjacent
// pieces of text joined, since where text is cut depends on the pieces.
class Events final : public XmlHandler {
 public:
  std::string events;
  void Start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
    events += "<" + std::string(name);
    for (const XmlAttribute& a : attributes) events += " " + std::string(a.name) + "=" + std::string(a.value);
    events += ">";
  }
  void End(std::string_view name) override { events += "</" + std::string(name) + ">"; }
  void Text(std::string_view text) override { events += text; }
};

std::string ReadXml(std::string_view xml, std::size_t piece, bool& ok) {
  Events events;
  XmlStream stream(events);
  ok = true;
  for (std::size_t at = 0; at < xml.size() && ok; at += piece) ok = stream.Feed(xml.substr(at, piece));
  ok = ok && stream.Finish();
  return events.events;
}

// The records handed on, as one text.
class Recorded final : public CsvRecords {
 public:
  std::string text;
  void Record(const CsvRecord& record) override {
    text += std::to_string(record.line) + ":";
    for (std::size_t i = 0; i < record.cells.size(); ++i)
      text += std::to_string(static_cast<int>(record.values[i])) + "=" + std::string(record.cells[i]) + "\x1F";
    text += "\n";
  }
  void Overlong(long line) override { text += "overlong " + std::to_string(line) + "\n"; }
};

// The workbook (a stored archive) read part by part, each part's content
// taken in pieces of `piece` bytes: its records and whether it was refused.
std::string ReadInPieces(const std::string& workbook, std::size_t piece) {
  Recorded records;
  WorkbookReader reader(records);
  MemoryFile file(workbook);
  std::string problem;
  if (reader.Open(file, problem)) {
    const ZipEntryData* part = nullptr;
    while (reader.NextPart(part, problem)) {
      const std::string_view content(workbook.data() + part->offset, static_cast<std::size_t>(part->packedSize));
      for (std::size_t at = 0; at < content.size() && reader.Take(content.substr(at, piece)); at += piece) {
      }
      if (!reader.EndPart(problem)) break;
    }
  }
  // Whether it was refused, not why: the XML reader may name a fault in the
  // same place otherwise when it is cut ("&&;").
  return records.text + (problem.empty() ? "| read" : "| refused");
}

std::size_t problemBytes = 0;
ssize_t CountProblem(void*, const char*, std::size_t size) {
  problemBytes += size;
  return static_cast<ssize_t>(size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the pieces the XML is cut into, and --keep-going.
  const std::size_t piece = (data[0] >> 1) + 1u;
  const bool keepGoing = data[0] & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  // The bytes as an archive: every entry it lists read to its end.
  {
    MemoryFile file(bytes);
    ZipReader zip(file);
    std::string problem;
    if (zip.Open(problem))
      for (const char* name : {"xl/workbook.xml", "xl/worksheets/sheet1.xml", "[Content_Types].xml"})
        zip.Read(name, [](std::string_view) { return true; }, problem);
  }

  bool wholeOk, piecesOk;
  const std::string whole = ReadXml(bytes, bytes.size() + 1, wholeOk), pieces = ReadXml(bytes, piece, piecesOk);
  if (wholeOk != piecesOk || (wholeOk && whole != pieces)) {
    std::fprintf(stderr, "the XML reader read the text differently in pieces of %zu\n", piece);
    std::abort();
  }

  static const std::string rels =
      "<Relationships><Relationship Id=\"a\" Type=\"/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"b\" Type=\"/styles\" Target=\"styles.xml\"/>"
      "<Relationship Id=\"c\" Type=\"/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  const std::string workbook = StoredArchive({
      {"xl/workbook.xml", "<workbook><sheets><sheet name=\"s\" r:id=\"a\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", rels},
      {"xl/styles.xml", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
      {"xl/sharedStrings.xml", "<sst><si><t>name</t></si><si><t>wages</t></si><si><t>5000</t></si></sst>"},
      {"xl/worksheets/sheet1.xml", std::string(bytes)},
  });
  static const int out = memfd_create("workbook_fuzzer", 0);
  static std::FILE* const errors = fopencookie(nullptr, "w", {nullptr, CountProblem, nullptr, nullptr});
  static TextDecoder decoder(Encoding::Utf8);
  if (out < 0 || !errors || ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) std::abort();
  CsvWriter writer(out, 4096);
  const BatchSettings settings{"fuzz.xlsx", keepGoing, false, false};
  BatchRun run(settings, writer, decoder, errors);
  Checked checked(run);
  WorkbookReader reader(checked);
  // Rows read whole in one piece or cut by pieces' ends (read by the XML
  // reader's events, not at once) are the same records.
  if (ReadInPieces(workbook, workbook.size()) != ReadInPieces(workbook, piece)) {
    std::fprintf(stderr, "the sheet read otherwise in pieces of %zu\n", piece);
    std::abort();
  }
  MemoryFile file(workbook);
  std::string problem;
  if (reader.Read(file, problem)) {
    run.EndOfInput();
    if (run.OutputComplete() && !writer.Finish(problem)) std::abort();
  }
  return 0;
}
