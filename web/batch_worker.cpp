// The batch planner in the page's worker (batch_worker.js): one run at a time
// over the same library as talvesk-batch. A CSV list is fed slice by slice; a
// workbook is read by the library's own workbook reader, which reads the
// archive's directory from the page's file and asks for its parts one after
// the other, inflated by the worker (the browser's own inflater) and fed in
// pieces. The plans (CSV, or a workbook) and messages go to the worker's script
// piece by piece, so that memory stays the same however long the list.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "batch/batch_run.h"
#include "spreadsheet/compound_file.h"
#include "spreadsheet/csv_reader.h"
#include "batch/plans_csv.h"
#include "spreadsheet/separator_detection.h"
#include "spreadsheet/text_decoder.h"
#include "spreadsheet/workbook_reader.h"
#include "batch/plans_workbook.h"

// Given by batch_worker_library.js: the plans' CSV bytes and the messages' text
// (UTF-8, as the command prints them on its standard error), in order; and the
// list's bytes at an offset (false when it has fewer).
extern "C" void talvesk_batch_plans(const char* bytes, std::size_t size);
extern "C" void talvesk_batch_messages(const char* text, std::size_t size);
extern "C" int talvesk_batch_read_list(double offset, char* into, std::size_t size);
// The plans' workbook's sheet is compressed by the page (the browser's own raw
// deflate, which answers asynchronously): begun, fed its XML in pieces, ended;
// its compressed bytes take their place among the plans' bytes, and the page
// gives their count (talvesk_batch_deflated) before the workbook goes on.
extern "C" void talvesk_batch_deflate_begin();
extern "C" void talvesk_batch_deflate(const char* bytes, std::size_t size);
extern "C" void talvesk_batch_deflate_end();

namespace {

class PageSink final : public ZipSink {
 public:
  void Put(std::span<const char> bytes) override { talvesk_batch_plans(bytes.data(), bytes.size()); }
};

struct PageCsv {
  PageSink sink;
  PlansCsv writer{sink};
};

class PageDeflater final : public Deflater {
 public:
  void Begin() override { talvesk_batch_deflate_begin(); }
  void Deflate(std::span<const char> bytes) override { talvesk_batch_deflate(bytes.data(), bytes.size()); }
  std::optional<std::uint64_t> End() override {
    talvesk_batch_deflate_end();
    return std::nullopt;  // the page gives it once the stream has ended
  }
};

struct PageWorkbook {
  PageSink sink;
  PageDeflater deflater;
  PlansWorkbook writer{sink, deflater};
};

// The list the page was given, read where the workbook reader asks.
class PageList final : public RandomAccessFile {
 public:
  explicit PageList(std::uint64_t size) : size_(size) {}
  bool ReadAt(std::uint64_t offset, std::span<char> into) override {
    return offset <= size_ && into.size() <= size_ - offset &&
           (into.empty() || talvesk_batch_read_list(static_cast<double>(offset), into.data(), into.size()) != 0);
  }
  std::uint64_t Size() const override { return size_; }

 private:
  std::uint64_t size_;
};

ssize_t WriteMessages(void*, const char* text, std::size_t size) {
  talvesk_batch_messages(text, size);
  return static_cast<ssize_t>(size);
}

std::FILE* OpenMessages() {
  return fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, WriteMessages, nullptr, nullptr});
}

// A workbook's part is fed in pieces of this size.
constexpr std::size_t kPartPiece = 64 * 1024;

struct PageRun {
  PageRun(BatchSettings given, std::uint64_t size, bool xlsx)
      : settings(std::move(given)), csv(xlsx ? nullptr : std::make_unique<PageCsv>()),
        xlsx(xlsx ? std::make_unique<PageWorkbook>() : nullptr), messages(OpenMessages()),
        run(settings, plans(), decoder, messages), records(run), reader(records), list(size) {}
  ~PageRun() { std::fclose(messages); }
  TableWriter& plans() { return csv ? static_cast<TableWriter&>(csv->writer) : xlsx->writer; }

  BatchSettings settings;
  // The plans: CSV, or a workbook (the command's --xlsx).
  std::unique_ptr<PageCsv> csv;
  std::unique_ptr<PageWorkbook> xlsx;
  bool inputEnded = false;
  TextDecoder decoder{Encoding::Detect};
  std::FILE* messages;
  BatchRun run;
  CsvReader records;
  SeparatorDetection reader;
  // A workbook's reading: its reader (until it fails), the part it reads and
  // why it failed (the message, as the command words it).
  PageList list;
  bool isWorkbook = false;
  std::optional<WorkbookReader> workbook;
  const ZipEntryData* part = nullptr;
  std::vector<char> piece;
  std::string problem;
};

std::unique_ptr<PageRun> current;

// Ends a workbook's reading on the reader's `problem`.
int WorkbookFails(std::string_view problem) {
  current->problem = CannotReadWorkbook(current->settings.inputName, problem);
  current->workbook.reset();
  return 0;
}

}  // namespace

// Starts a run over the list named `inputName` (as messages name it) of `size`
// bytes; `keepGoing` as the command's --keep-going, `xlsx` as its --xlsx (the
// plans as a workbook instead of CSV). Returns 1 when the list is
// a workbook (known by its first bytes, whatever its name, as the command
// knows it): its parts are then read through talvesk_batch_next_part (none
// for a compound file, an .xls or a workbook behind a password, which is
// refused as the command refuses it). A CSV
// list goes through talvesk_batch_read instead, its encoding found as the
// command finds it.
extern "C" int talvesk_batch_begin(const char* inputName, int keepGoing, double size, int xlsx) {
  BatchSettings settings;
  settings.inputName = inputName;
  settings.keepGoing = keepGoing != 0;
  settings.sheetLimits = xlsx != 0;
  current.reset();
  current = std::make_unique<PageRun>(std::move(settings), static_cast<std::uint64_t>(size), xlsx != 0);
  PageRun& page = *current;
  char first[8];
  const auto got = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof first, page.list.Size()));
  const std::string_view start(first, page.list.ReadAt(0, std::span(first, got)) ? got : 0);
  if (LooksLikeCompoundFile(start)) {  // an .xls, or a workbook behind a password: refused, not read as text
    page.isWorkbook = true;
    page.problem = CompoundFileRefusal(page.settings.inputName, KindOfCompoundFile(page.list));
    return 1;
  }
  if (!LooksLikeWorkbook(start)) return 0;
  page.isWorkbook = true;
  page.workbook.emplace(page.run);
  page.piece.resize(kPartPiece);
  std::string problem;
  if (!page.workbook->Open(page.list, problem)) WorkbookFails(problem);
  return 1;
}

// Where the next slice of the list goes, and how many bytes it may hold: a
// CSV list's, or a workbook part's content.
extern "C" char* talvesk_batch_space() {
  return current->isWorkbook ? current->piece.data() : current->decoder.Space().data();
}
extern "C" std::size_t talvesk_batch_space_size() {
  return current->isWorkbook ? current->piece.size() : current->decoder.Space().size();
}

// Reads the `filled` bytes of a CSV list put at the space.
extern "C" void talvesk_batch_read(std::size_t filled) {
  current->decoder.Decode(filled, current->reader.Target());
  std::fflush(current->messages);
}

// The workbook's next part: 1 when there is one to read, its stored bytes
// `packed` bytes from `offset` in the list, `deflated` or stored as they are;
// 0 when the workbook has been read or its reading failed.
extern "C" int talvesk_batch_next_part() {
  PageRun& page = *current;
  if (!page.workbook) return 0;
  std::string problem;
  if (page.workbook->NextPart(page.part, problem)) return 1;
  if (!problem.empty()) WorkbookFails(problem);
  return 0;
}
extern "C" double talvesk_batch_part_offset() { return static_cast<double>(current->part->offset); }
extern "C" double talvesk_batch_part_packed() { return static_cast<double>(current->part->packedSize); }
extern "C" int talvesk_batch_part_deflated() { return current->part->deflated ? 1 : 0; }

// Takes the `filled` bytes of the part's content put at the space; 0 once no
// more of the part is needed.
extern "C" int talvesk_batch_take(std::size_t filled) {
  PageRun& page = *current;
  const bool more = page.workbook && page.workbook->Take(std::string_view(page.piece.data(), filled));
  std::fflush(page.messages);
  return more ? 1 : 0;
}

// The part's content has ended (`inflated` 1), or its stored bytes did not
// inflate (0). Returns 0 when the reading failed.
extern "C" int talvesk_batch_end_part(int inflated) {
  PageRun& page = *current;
  if (!page.workbook) return 0;
  if (!inflated) return WorkbookFails(page.workbook->NotInflating());
  std::string problem;
  const bool ok = page.workbook->EndPart(problem);
  std::fflush(page.messages);
  return ok ? 1 : WorkbookFails(problem);
}

// Ends the list, and with it the run: the plans are complete (named `outputName`
// in the summary) or not to be kept. Returns the command's exit status, 0 when
// every row was planned; `*written` tells whether the plans may be offered.
// A workbook that could not be read ends as the command ends then: its problem
// told, no summary, nothing written. Plans written as a workbook return
// kWaitingForDeflate first, once its sheet has ended: when the page has given
// the sheet's compressed size (talvesk_batch_deflated), call this again.
constexpr int kWaitingForDeflate = -1;
extern "C" int talvesk_batch_end(const char* outputName, int* written) {
  PageRun& page = *current;
  *written = 0;
  if (!page.problem.empty()) {
    std::fprintf(page.messages, "talvesk-batch: %s\n", page.problem.c_str());
    std::fflush(page.messages);
    current.reset();
    return 1;
  }
  if (!page.inputEnded) {
    page.inputEnded = true;
    if (!page.isWorkbook) {
      page.decoder.Finish(page.reader.Target());
      page.reader.Finish();
    }
    page.run.EndOfInput();
    if (page.xlsx && page.run.OutputComplete()) {
      page.xlsx->writer.EndSheet();
      if (page.xlsx->writer.waiting()) {
        std::fflush(page.messages);
        return kWaitingForDeflate;
      }
    }
  }
  std::string problem;
  const bool complete = page.run.OutputComplete() && page.plans().Finish(problem);
  if (page.isWorkbook) page.run.Summary(page.workbook->ReadAs(), outputName, complete);
  else page.run.Summary(page.reader.separator(), outputName, complete);
  std::fflush(page.messages);
  *written = complete ? 1 : 0;
  const int status = complete && page.run.InputClean() ? 0 : 1;
  current.reset();
  return status;
}

// The compressed size of the plans' workbook's sheet, once the page has it.
extern "C" void talvesk_batch_deflated(double compressedSize) {
  current->xlsx->writer.Deflated(static_cast<std::uint64_t>(compressedSize));
}
