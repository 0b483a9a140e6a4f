// The batch planner in the page's worker (batch_worker.js): one run at a time
// over the same library as talvesk-batch, fed the list's bytes slice by slice,
// its plans and messages handed to the worker's script piece by piece, so that
// memory stays the same however long the list.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/types.h>

#include "batch/batch_run.h"
#include "batch/csv_reader.h"
#include "batch/csv_writer.h"
#include "batch/header_separator.h"
#include "batch/text_decoder.h"

// Given by batch_worker_library.js: the plans' CSV bytes and the messages' text
// (UTF-8, as the command prints them on its standard error), in order.
extern "C" void talvesk_batch_plans(const char* bytes, std::size_t size);
extern "C" void talvesk_batch_messages(const char* text, std::size_t size);

namespace {

class PagePlans final : public CsvWriter {
 public:
  PagePlans() : CsvWriter(-1) {}

 protected:
  long Emit(const char* bytes, std::size_t size) override {
    talvesk_batch_plans(bytes, size);
    return static_cast<long>(size);
  }
};

ssize_t WriteMessages(void*, const char* text, std::size_t size) {
  talvesk_batch_messages(text, size);
  return static_cast<ssize_t>(size);
}

std::FILE* OpenMessages() {
  return fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, WriteMessages, nullptr, nullptr});
}

struct PageRun {
  explicit PageRun(BatchSettings given)
      : settings(std::move(given)), messages(OpenMessages()),
        run(settings, plans, decoder, messages), records(run), reader(records) {}
  ~PageRun() { std::fclose(messages); }

  BatchSettings settings;
  PagePlans plans;
  TextDecoder decoder{Encoding::Detect};
  std::FILE* messages;
  BatchRun run;
  CsvReader records;
  HeaderSeparator reader;
};

std::unique_ptr<PageRun> current;

}  // namespace

// Starts a run over the list named `inputName` (as messages name it), the
// encoding found as the command finds it; `keepGoing` as its --keep-going.
extern "C" void talvesk_batch_begin(const char* inputName, int keepGoing) {
  BatchSettings settings;
  settings.inputName = inputName;
  settings.keepGoing = keepGoing != 0;
  current.reset();
  current = std::make_unique<PageRun>(std::move(settings));
}

// Where the next slice of the list goes, and how many bytes it may hold.
extern "C" char* talvesk_batch_space() { return current->decoder.Space().data(); }
extern "C" std::size_t talvesk_batch_space_size() { return current->decoder.Space().size(); }

// Reads the `filled` bytes put at the space.
extern "C" void talvesk_batch_read(std::size_t filled) {
  current->decoder.Decode(filled, current->reader.Target());
  std::fflush(current->messages);
}

// Ends the list, and with it the run: the plans are complete (named `outputName`
// in the summary) or not to be kept. Returns the command's exit status, 0 when
// every row was planned; `*written` tells whether the plans may be offered.
extern "C" int talvesk_batch_end(const char* outputName, int* written) {
  PageRun& page = *current;
  page.decoder.Finish(page.reader.Target());
  page.reader.Finish();
  page.run.EndOfInput();
  std::string problem;
  const bool complete = page.run.OutputComplete() && page.plans.Finish(problem);
  page.run.Summary(page.reader.separator(), outputName, complete);
  std::fflush(page.messages);
  *written = complete ? 1 : 0;
  const int status = complete && page.run.InputClean() ? 0 : 1;
  current.reset();
  return status;
}
