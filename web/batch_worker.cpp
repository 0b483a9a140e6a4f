// The batch planner in the page's worker (batch_worker.js): one run at a time
// of the same batch run as talvesk-batch's. A CSV list is pushed slice by
// slice; a workbook is read by the run's workbook reader, which reads the
// archive's directory from the page's file and asks for its parts one after
// the other, inflated by the worker (the browser's own inflater) and fed in
// pieces. The plans (CSV, or a workbook) go to the worker's script piece by
// piece, so that memory stays the same however long the list; each problem
// goes to it as data as it is found, and the run's result at its end.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "amount_text/amount_text.h"
#include "batch/batch_run.h"
#include "batch/columns.h"
#include "plans/first_rows.h"
#include "plans/plans_csv.h"
#include "plans/plans_workbook.h"
#include "batch/run_text.h"
#include "plans/sample_list.h"
#include "web/json_writer.h"
#include "zip/stored_deflater.h"

// Given by batch_worker_library.js: the plans' CSV bytes, in order; each
// problem and, at its end, the run's result as JSON (UTF-8), the command's
// words for each among it; and the list's bytes at an offset (false when it
// has fewer).
extern "C" void talvesk_batch_plans(const char* bytes, std::size_t size);
extern "C" void talvesk_batch_problem(const char* json, std::size_t size);
extern "C" void talvesk_batch_result(const char* json, std::size_t size);
extern "C" int talvesk_batch_read_list(double offset, char* into, std::size_t size);
// The sample list's bytes, in order.
extern "C" void talvesk_batch_sample_bytes(const char* bytes, std::size_t size);
// The plans' workbook's sheet is compressed by the page (the browser's own raw
// deflate, which answers asynchronously): begun, fed its XML in pieces, ended;
// its compressed bytes take their place among the plans' bytes, and the page
// gives their count (talvesk_batch_deflated) before the workbook goes on.
extern "C" void talvesk_batch_deflate_begin();
extern "C" void talvesk_batch_deflate(const char* bytes, std::size_t size);
extern "C" void talvesk_batch_deflate_end();

namespace {

// The page speaks Chinese, as the calculator on it does, whatever the
// browser's language.
constexpr Language kPageLanguage = Language::Chinese;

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

// A problem as the page's script takes it: where it is, its message's id in
// the catalogue and its parameters, and its words.
std::string ProblemJson(const BatchProblem& problem, std::string_view inputName) {
  JsonWriter json;
  json.Open('{').Key("line").Integer(problem.line).Key("cell").Text(problem.cell);
  json.Key("column").Text(problem.column).Key("kind").Integer(static_cast<int>(problem.kind));
  json.Key("parameters").Open('{');
  for (const MessageParameter& parameter : problem.parameters) json.Key(std::string(parameter.name).c_str()).Text(parameter.value);
  json.Close('}');
  json.Key("text").Text(ProblemText(problem, inputName, kPageLanguage));
  return json.Close('}').text();
}

// The plans' first rows the page shows in a table of its own.
constexpr std::size_t kFirstRows = 20;

// Cells as an array of texts.
void TextsJson(JsonWriter& json, const std::vector<std::string>& texts) {
  json.Open('[');
  for (const std::string& text : texts) json.Text(text);
  json.Close(']');
}

// The result as the page's script takes it (its problems came one by one),
// with the plans' first rows as the plans write them.
std::string ResultJson(const BatchResult& result, const FirstRows& first) {
  JsonWriter json;
  const BatchCounts& n = result.counts;
  json.Open('{').Key("status").Integer(static_cast<int>(result.status));
  json.Key("counts").Open('{').Key("rows").Integer(n.rows).Key("planned").Integer(n.planned);
  json.Key("inputWrong").Integer(n.inputWrong).Key("customRejected").Integer(n.customRejected);
  json.Key("bad").Integer(n.bad).Key("unsaved").Integer(n.unsaved).Key("problems").Integer(n.problems).Close('}');
  // The totals as the window's texts: the page shows them, never sums.
  const PlanTotals& totals = result.totals;
  json.Key("totals").Open('{').Key("bestTax").Text(FormatAmount(totals.bestTax));
  json.Key("customTax").Text(FormatAmount(totals.customTax)).Key("extraTax").Text(FormatAmount(totals.extraTax));
  json.Key("customPlans").Integer(totals.customPlans).Close('}');
  json.Key("firstRows").Open('{').Key("header");
  TextsJson(json, first.header());
  json.Key("rows").Open('[');
  for (const std::vector<std::string>& row : first.rows()) TextsJson(json, row);
  json.Close(']').Close('}');
  json.Key("columns").Open('[');
  for (const ColumnReport& column : result.columns) {
    json.Open('{').Key("place").Integer(static_cast<long long>(column.place)).Key("header").Text(column.header);
    json.Key("item");
    if (column.input < 0) json.Raw("null");
    else json.Text(kInputColumns[static_cast<std::size_t>(column.input)].key);
    json.Close('}');
  }
  json.Close(']').Key("read");
  if (!result.read) {
    json.Raw("null");
  } else {
    const InputRead& read = *result.read;
    json.Open('{').Key("workbook").Raw(read.workbook ? "true" : "false");
    if (read.workbook) json.Key("sheet").Text(read.sheet);
    else json.Key("encoding").Text(EncodingName(read.encoding)).Key("separator").Text(std::string(1, read.separator));
    json.Close('}');
  }
  json.Key("output").Text(result.output).Key("written").Raw(result.written ? "true" : "false");
  json.Key("summary").Open('[');
  for (const std::string& line : SummaryLines(result, kPageLanguage)) json.Text(line);
  return json.Close(']').Close('}').text();
}

// Each problem to the page's script as it is found.
class PageProblems final : public ProblemListener {
 public:
  explicit PageProblems(std::string inputName) : inputName_(std::move(inputName)) {}
  void Problem(const BatchProblem& problem) override {
    const std::string json = ProblemJson(problem, inputName_);
    talvesk_batch_problem(json.data(), json.size());
  }

 private:
  std::string inputName_;
};

// A workbook's part is fed in pieces of this size.
constexpr std::size_t kPartPiece = 64 * 1024;

struct PageRun {
  PageRun(const BatchOptions& options, std::uint64_t size)
      : csv(options.format == PlansFormat::Csv ? std::make_unique<PageCsv>() : nullptr),
        xlsx(csv ? nullptr : std::make_unique<PageWorkbook>()), first(plans(), kFirstRows), problems(options.inputName),
        list(size), run(options, first, &problems) {}
  TableWriter& plans() { return csv ? static_cast<TableWriter&>(csv->writer) : xlsx->writer; }

  // The plans: CSV, or a workbook (the command's --xlsx).
  std::unique_ptr<PageCsv> csv;
  std::unique_ptr<PageWorkbook> xlsx;
  FirstRows first;  // the plans' first rows kept on their way
  PageProblems problems;
  PageList list;
  BatchRun run;
  bool inputEnded = false;
  // A workbook's (or a refused list's, which reads no part): the part read,
  // and where its content goes.
  bool partByPart = false;
  const ZipEntryData* part = nullptr;
  std::vector<char> piece;
};

std::unique_ptr<PageRun> current;

}  // namespace

// Starts a run over the list named `inputName` (as messages name it) of `size`
// bytes; `keepGoing` as the command's --keep-going, `safeCsv` as its
// --safe-csv, `xlsx` as its --xlsx (the plans as a workbook instead of CSV). Returns 1 when the list is read part
// by part, through talvesk_batch_next_part: a workbook (known by its first
// bytes, whatever its name, as the run knows it for every front), or a list
// the run refused at its first bytes (which then reads no part). A CSV list
// goes through talvesk_batch_read instead.
extern "C" int talvesk_batch_begin(const char* inputName, int keepGoing, int safeCsv, double size, int xlsx) {
  BatchOptions options;
  options.inputName = inputName;
  options.keepGoing = keepGoing != 0;
  options.safeCsv = safeCsv != 0;
  options.format = xlsx != 0 ? PlansFormat::Workbook : PlansFormat::Csv;
  current.reset();
  current = std::make_unique<PageRun>(options, static_cast<std::uint64_t>(size));
  PageRun& page = *current;
  char first[8];
  const auto got = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof first, page.list.Size()));
  const std::string_view start(first, page.list.ReadAt(0, std::span(first, got)) ? got : 0);
  page.partByPart = page.run.Start(start, &page.list) != BatchRun::Input::Text;
  if (page.partByPart) page.piece.resize(kPartPiece);
  return page.partByPart ? 1 : 0;
}

// Where the next slice of the list goes, and how many bytes it may hold: a
// CSV list's, or a workbook part's content.
extern "C" char* talvesk_batch_space() {
  return current->partByPart ? current->piece.data() : current->run.Space().data();
}
extern "C" std::size_t talvesk_batch_space_size() {
  return current->partByPart ? current->piece.size() : current->run.Space().size();
}

// Reads the `filled` bytes of a CSV list put at the space.
extern "C" void talvesk_batch_read(std::size_t filled) { current->run.Push(filled); }

// The workbook's next part: 1 when there is one to read, its stored bytes
// `packed` bytes from `offset` in the list, `deflated` or stored as they are;
// 0 when the workbook has been read or its reading failed.
extern "C" int talvesk_batch_next_part() { return current->run.NextPart(current->part) ? 1 : 0; }
extern "C" double talvesk_batch_part_offset() { return static_cast<double>(current->part->offset); }
extern "C" double talvesk_batch_part_packed() { return static_cast<double>(current->part->packedSize); }
extern "C" int talvesk_batch_part_deflated() { return current->part->deflated ? 1 : 0; }

// Takes the `filled` bytes of the part's content put at the space; 0 once no
// more of the part is needed.
extern "C" int talvesk_batch_take(std::size_t filled) {
  return current->run.Take(std::string_view(current->piece.data(), filled)) ? 1 : 0;
}

// The part's content has ended (`inflated` 1), or its stored bytes did not
// inflate (0). Returns 0 when the reading failed.
extern "C" int talvesk_batch_end_part(int inflated) { return current->run.EndPart(inflated != 0) ? 1 : 0; }

// Ends the list, and with it the run: the plans are complete (named
// `outputName` in the summary) or not to be kept; the run's result goes to
// the page's script. Returns the exit status, 0 when every row was planned;
// `*written` tells whether the plans may be offered. Plans written as a
// workbook return kWaitingForDeflate first, once its sheet has ended: when
// the page has given the sheet's compressed size (talvesk_batch_deflated),
// call this again.
constexpr int kWaitingForDeflate = -1;
extern "C" int talvesk_batch_end(const char* outputName, int* written) {
  PageRun& page = *current;
  if (!page.inputEnded) {
    page.inputEnded = true;
    page.run.EndInput();
    if (page.xlsx && page.run.Keeps()) {
      page.xlsx->writer.EndSheet();
      if (page.xlsx->writer.waiting()) return kWaitingForDeflate;
    }
  }
  std::string problem;  // the page's writers write to the page, which takes every byte
  const bool complete = page.run.Keeps() && page.plans().Finish(problem);
  const BatchResult result = page.run.Finish(complete, outputName);
  const std::string json = ResultJson(result, page.first);
  talvesk_batch_result(json.data(), json.size());
  *written = complete ? 1 : 0;
  current.reset();
  return static_cast<int>(result.status);
}

// The compressed size of the plans' workbook's sheet, once the page has it.
extern "C" void talvesk_batch_deflated(double compressedSize) {
  current->xlsx->writer.Deflated(static_cast<std::uint64_t>(compressedSize));
}

// The columns a list may hold, in the order --help lists them, as JSON: each
// input column's English key and Chinese label, and whether it is one of the
// custom figures (the rest are pay items). The text lives as long as the module.
extern "C" const char* talvesk_batch_columns() {
  static const std::string text = [] {
    JsonWriter json;
    json.Open('[');
    for (std::size_t i = 0; i < kInputColumns.size(); ++i) {
      json.Open('{').Key("key").Text(kInputColumns[i].key).Key("label").Text(kInputColumns[i].label);
      json.Key("custom").Raw(kInputColumns[i].item ? "false" : "true").Close('}');
    }
    return json.Close(']').text();
  }();
  return text.c_str();
}

// Writes the sample list, as a workbook when `xlsx` (its sheet stored: a
// few hundred bytes need no compressor) or as CSV, to talvesk_batch_sample_bytes.
extern "C" void talvesk_batch_sample(int xlsx) {
  class SampleSink final : public ZipSink {
   public:
    void Put(std::span<const char> bytes) override { talvesk_batch_sample_bytes(bytes.data(), bytes.size()); }
  } sink;
  if (xlsx == 0) return WriteSampleCsv(sink);
  StoredDeflater deflater(sink);
  WriteSampleWorkbook(sink, deflater);
}
