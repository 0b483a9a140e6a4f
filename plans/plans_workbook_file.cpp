/*
 * Passes the table's calls to a workbook that is built over a deflater and a buffering sink for
 * one file descriptor. A failed write does not interrupt the rows: the sink holds its errno until
 * Finish reads it. Finish must come last, as destruction does not flush the buffer.
 */
#include "plans/plans_workbook_file.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

#include "zip/block_deflater.h"
#include "system/write_every.h"
#include "plans/plans_workbook.h"
#include "zip/zip_writer.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// The archive's bytes to the file a buffer at a time; the first failed write's
// errno is kept, and nothing is written after it.
class FileSink final : public ZipSink {
 public:
  explicit FileSink(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }
  void Put(std::span<const char> bytes) override {
    // Flushing first keeps the bytes in order: with 1,048,000 held, 1,000 more would pass
    // 1,048,576, so the held ones go out before them.
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    // A piece this large skips the buffer, which is empty by now.
    if (bytes.size() >= kBufferSize) {
      WriteAll(bytes);
      return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  void Flush() {
    WriteAll(buffer_);
    buffer_.clear();
  }
  int error() const { return error_; }

 private:
  void WriteAll(std::span<const char> bytes) {
    if (error_ == 0) error_ = WriteEvery(fd_, bytes);
  }

  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

// Threads compressing the sheet: one a core, at most four (past them the
// sheet's XML is written no faster).
unsigned CompressingThreads() { return std::min(std::thread::hardware_concurrency(), 4u); }

}  // namespace

struct PlansWorkbookFile::Parts {
  explicit Parts(int fd) : sink(fd), deflater(sink, CompressingThreads()), workbook(sink, deflater) {}
  // Declaration order matters: the deflater and the workbook are constructed with the sink, and
  // destroyed before it.
  FileSink sink;
  BlockDeflater deflater;
  PlansWorkbook workbook;
};

PlansWorkbookFile::PlansWorkbookFile(int fd) : parts_(std::make_unique<Parts>(fd)) {}
// Defined here because unique_ptr needs Parts complete to delete it.
PlansWorkbookFile::~PlansWorkbookFile() = default;

void PlansWorkbookFile::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                               bool chinese) {
  parts_->workbook.Header(input, results, chinese);
}

void PlansWorkbookFile::AmountCells(std::span<const int> cells) { parts_->workbook.AmountCells(cells); }

void PlansWorkbookFile::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  parts_->workbook.Row(cells, plan, status);
}

bool PlansWorkbookFile::Finish(std::string& problem) {
  parts_->workbook.Finish(problem);
  // Comes before the error check, which would otherwise miss a failure in this last write.
  parts_->sink.Flush();
  if (parts_->deflater.failed()) {
    problem = "out of memory while compressing the sheet";
    return false;
  }
  if (parts_->sink.error() == 0) return true;
  problem = std::strerror(parts_->sink.error());
  return false;
}
