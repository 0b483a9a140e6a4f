// Any bytes as a workbook: the workbook reader (choosing the list's sheet as
// the planner does) on the bytes as an archive, and on the bytes as the first
// sheet's XML, stored in an archive with shared strings, a date style and a
// list's sheet after it. Neither may crash or hang; every row handed on
// has a kind of value for each cell, a row number of a sheet and no more
// cells than a sheet's columns; the rows are planned as the command plans
// them. The XML reader must read the sheet to the same elements and text, or
// find the same fault in the same words, whether it comes whole or cut into
// pieces of any size; the workbook reader, read part by part in such pieces,
// must hand on the same records and end in the same words as its own reading
// (Read, with its threads and its pieces of a quarter of a mebibyte).
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "batch/input_faults.h"
#include "batch/list_sheet.h"
#include "plans/plans_csv.h"
#include "batch/row_planner.h"
#include "batch/run_text.h"
#include "spreadsheet/workbook_reader.h"
#include "spreadsheet/xml_stream.h"
#include "zip/zip_reader.h"
#include "tests/batch/stored_archive.h"
#include "tests/batch/memory_file.h"
#include "tests/batch/xml_events.h"

namespace {

// The rows' checks, then on to the planner.
class Checked final : public RowSink {
 public:
  explicit Checked(RowSink& next) : next_(next) {}
  void Record(const CellRow& record) override {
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
  RowSink& next_;
};

// The events, then how the reading ended: "| well-formed" or its fault.
std::string ReadXml(std::string_view xml, std::size_t piece) {
  XmlEvents events;
  XmlStream stream(events);
  bool ok = true;
  for (std::size_t at = 0; at < xml.size() && ok; at += piece) ok = stream.Feed(xml.substr(at, piece));
  ok = ok && stream.Finish();
  if (ok) return events.events + "| well-formed";
  WorkbookProblem problem;
  problem.fault = WorkbookFault::NotWellFormed;
  problem.xml = stream.problem();
  return events.events + "| " + ProblemText(WorkbookRefusal(problem), "fuzz.xlsx", Language::English);
}

// The records handed on, as one text.
class Recorded final : public RowSink {
 public:
  std::string text;
  void Record(const CellRow& record) override {
    text += std::to_string(record.line) + ":";
    for (std::size_t i = 0; i < record.cells.size(); ++i)
      text += std::to_string(static_cast<int>(record.values[i])) + "=" + std::string(record.cells[i]) + "\x1F";
    text += "\n";
  }
  void Overlong(long line) override { text += "overlong " + std::to_string(line) + "\n"; }
};

// Records to two readers.
class Both final : public RowSink {
 public:
  Both(RowSink& first, RowSink& second) : first_(first), second_(second) {}
  void Record(const CellRow& record) override {
    first_.Record(record);
    second_.Record(record);
  }
  void Overlong(long line) override {
    first_.Overlong(line);
    second_.Overlong(line);
  }

 private:
  RowSink& first_;
  RowSink& second_;
};

// How a reading ended, after its records: read (from which sheet, past how
// many), or refused in the command's words (with every sheet the chooser
// passed by, when it took none).
std::string Ended(const std::string& records, bool read, const WorkbookProblem& problem, const WorkbookReader& reader,
                  const ListSheet& chooser) {
  if (read) return records + "| read " + reader.sheetName() + " past " + std::to_string(chooser.passedBy());
  std::string ended = records;
  const std::vector<BatchProblem> told = problem.fault == WorkbookFault::NoSheetTaken
                                             ? chooser.Refusal(problem)
                                             : std::vector<BatchProblem>{WorkbookRefusal(problem)};
  for (const BatchProblem& p : told) ended += "| " + ProblemText(p, "fuzz.xlsx", Language::English);
  return ended;
}

// The workbook read part by part, each part inflated by the build's inflater
// and its content taken in pieces of `piece` bytes, as the page reads it: its
// records and how it ended.
std::string ReadInPieces(const std::string& workbook, std::size_t piece) {
  Recorded records;
  ListSheet chooser;
  WorkbookReader reader(records, {}, &chooser);
  MemoryFile file(workbook);
  WorkbookProblem problem;
  bool read = reader.Open(file, problem);
  const ZipEntryData* part = nullptr;
  while (read && reader.NextPart(part, problem)) {
    bool more = true;
    const auto take = [&](std::string_view content) {
      for (std::size_t at = 0; at < content.size() && more; at += piece) more = reader.Take(content.substr(at, piece));
      return more;
    };
    ZipProblem inflating;
    if (!Inflate(file, *part, take, inflating)) {
      problem = ArchiveProblem(inflating);
      read = false;
    } else {
      read = reader.EndPart(problem);
    }
  }
  return Ended(records.text, read && problem.fault == WorkbookFault::None, problem, reader, chooser);
}

// The planner's problems: only that they come matters.
class Ignored final : public ProblemListener {
 public:
  void Problem(const BatchProblem&) override {}
};

// The workbook read by Read, its rows planned: its records and how it ended,
// which reading it in pieces must match.
void ReadAndPlan(const std::string& workbook, std::size_t piece, bool keepGoing) {
  static const int out = memfd_create("workbook_fuzzer", 0);
  static TextDecoder decoder(Encoding::Utf8);
  if (out < 0 || ftruncate(out, 0) != 0 || lseek(out, 0, SEEK_SET) != 0) std::abort();
  PlansCsv writer(out, 4096);
  BatchOptions options;
  options.inputName = "fuzz.xlsx";
  options.keepGoing = keepGoing;
  Ignored problems;
  RowPlanner planner(options, writer, decoder, problems);
  Checked checked(planner);
  Recorded records;
  Both both(records, checked);
  ListSheet chooser;
  WorkbookReader reader(both, {}, &chooser);
  MemoryFile file(workbook);
  WorkbookProblem problem;
  const bool read = reader.Read(file, problem);
  const std::string whole = Ended(records.text, read, problem, reader, chooser), pieces = ReadInPieces(workbook, piece);
  if (whole != pieces) {
    std::fprintf(stderr, "the workbook read otherwise in pieces of %zu:\n%s\nwhole:\n%s\n", piece, pieces.c_str(),
                 whole.c_str());
    std::abort();
  }
  if (read) {
    planner.EndOfInput();
    std::string failure;
    if (planner.OutputComplete() && !writer.Finish(failure)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the pieces the XML is cut into, and --keep-going.
  const std::size_t piece = (data[0] >> 1) + 1u;
  const bool keepGoing = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  // The bytes as an archive: the parts a workbook has read to their end and
  // checked against the directory, whether or not the workbook's reading
  // reaches them; and as a workbook (seeds of workbooks real programs wrote
  // reach every part this way).
  if (LooksLikeWorkbook(bytes)) {
    MemoryFile file(bytes);
    ZipReader zip(file);
    ZipProblem problem;
    ZipEntryData entry;
    if (zip.Open(problem))
      for (const char* name : {"xl/workbook.xml", "xl/worksheets/sheet1.xml", "[Content_Types].xml"})
        if (zip.Locate(name, entry, problem)) {
          ZipContentCheck check(entry);
          if (Inflate(file, entry, [&](std::string_view content) { return check.Take(content); }, problem))
            check.Finish(problem);
        }
    ReadAndPlan(bytes, piece, keepGoing);
  }

  const std::string whole = ReadXml(bytes, bytes.size() + 1), pieces = ReadXml(bytes, piece);
  if (whole != pieces) {
    std::fprintf(stderr, "the XML reader read the text otherwise in pieces of %zu:\n%s\nwhole:\n%s\n", piece,
                 pieces.c_str(), whole.c_str());
    std::abort();
  }

  // The bytes as a sheet's XML, before a list's sheet: read as the list's
  // when its header row names a pay item, else passed by at its header row.
  static const std::string rels =
      "<Relationships><Relationship Id=\"a\" Type=\"/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"d\" Type=\"/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
      "<Relationship Id=\"b\" Type=\"/styles\" Target=\"styles.xml\"/>"
      "<Relationship Id=\"c\" Type=\"/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
  ReadAndPlan(StoredArchive({
                  {"xl/workbook.xml",
                   "<workbook><sheets><sheet name=\"s\" r:id=\"a\"/><sheet name=\"list\" r:id=\"d\"/></sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels", rels},
                  {"xl/styles.xml",
                   "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
                  {"xl/sharedStrings.xml",
                   "<sst><si><t>name</t></si><si><t>wages</t></si><si><t>5000</t></si></sst>"},
                  {"xl/worksheets/sheet1.xml", bytes},
                  {"xl/worksheets/sheet2.xml",
                   "<worksheet><sheetData><row r=\"1\"><c t=\"s\"><v>1</v></c></row>"
                   "<row r=\"2\"><c t=\"s\"><v>2</v></c></row></sheetData></worksheet>"},
              }),
              piece, keepGoing);
  return 0;
}
