/*
 * Writes the plans' workbook to a file descriptor. XlsxWriter is given a ZlibDeflater to compress
 * with and a FileSink to put bytes in; the deflater's output goes into that same sink, which
 * gathers it in a buffer before writing. Header and Row return nothing, so a failure on the way is
 * remembered by the sink or the deflater and comes out only in Finish, which has to be called
 * last.
 */
#include "batch/xlsx_file_writer.h"

#include <zlib.h>

#include <cstring>
#include <unistd.h>
#include <vector>

#include "batch/write_every.h"
#include "batch/xlsx_writer.h"
#include "batch/zip_writer.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// The archive's bytes to the file a buffer at a time; the first failed write's
// errno is kept, and nothing is written after it.
class FileSink final : public ZipSink {
 public:
  explicit FileSink(int fd) : fd_(fd) { buffer_.reserve(kBufferSize); }
  void Put(std::span<const char> bytes) override {
    // Flushing first keeps the bytes in order and the buffer within its reserved size: with
    // 1,048,000 bytes held, another 1,000 would pass 1,048,576, so the held ones go out first. A
    // piece of a whole buffer or more then skips the copy, the buffer being empty by now.
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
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

// zlib's raw deflate at its default level, its output into the sink.
class ZlibDeflater final : public Deflater {
 public:
  explicit ZlibDeflater(ZipSink& sink) : sink_(sink), out_(1 << 16) {}
  ~ZlibDeflater() override {
    if (open_) deflateEnd(&stream_);
  }
  void Begin() override {
    // Zeroed afresh for each entry; null allocator fields make zlib use its own.
    stream_ = z_stream{};
    // Negative window bits: raw deflate, as a ZIP entry holds it.
    failed_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK;
    open_ = !failed_;
    written_ = 0;
  }
  void Deflate(std::span<const char> bytes) override {
    // zlib declares its input pointer non-const but does not write through it.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    Run(Z_NO_FLUSH);
  }
  std::optional<std::uint64_t> End() override {
    Run(Z_FINISH);
    // Clearing `open_` keeps the destructor from freeing the stream a second time, and makes Run
    // do nothing until the next Begin.
    if (open_) deflateEnd(&stream_);
    open_ = false;
    return written_;
  }
  bool failed() const { return failed_; }

 private:
  void Run(int flush) {
    if (!open_) return;
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(out_.data());
      stream_.avail_out = static_cast<uInt>(out_.size());
      const int result = deflate(&stream_, flush);
      if (result == Z_STREAM_ERROR) {
        failed_ = true;
        return;
      }
      // Only the filled part of `out_` is passed on. Input that yields 150,000 bytes takes three
      // rounds: 65,536, 65,536 and 18,928, the last leaving room and ending the loop.
      const std::size_t made = out_.size() - stream_.avail_out;
      sink_.Put({out_.data(), made});
      written_ += made;
      // Room left over: all the input is taken (and, finishing, all is out).
    } while (stream_.avail_out == 0);
  }

  ZipSink& sink_;
  z_stream stream_{};
  std::vector<char> out_;
  std::uint64_t written_ = 0;
  bool open_ = false;
  bool failed_ = false;
};

}  // namespace

struct XlsxFileWriter::Parts {
  // Members are built in declaration order, so the sink must stay before the deflater and both
  // before the workbook, which are handed references to them.
  explicit Parts(int fd) : sink(fd), deflater(sink), workbook(sink, deflater) {}
  FileSink sink;
  ZlibDeflater deflater;
  XlsxWriter workbook;
};

XlsxFileWriter::XlsxFileWriter(int fd) : parts_(std::make_unique<Parts>(fd)) {}
XlsxFileWriter::~XlsxFileWriter() = default;

void XlsxFileWriter::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                          bool chinese) {
  parts_->workbook.Header(input, results, chinese);
}

void XlsxFileWriter::AmountCells(std::span<const int> cells) { parts_->workbook.AmountCells(cells); }

void XlsxFileWriter::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  parts_->workbook.Row(cells, plan, status);
}

bool XlsxFileWriter::Finish(std::string& problem) {
  parts_->workbook.Finish(problem);
  // Up to 1 MiB may still sit in the buffer once the workbook is finished, so the sink's error is
  // final only after this flush.
  parts_->sink.Flush();
  if (parts_->deflater.failed()) {
    problem = "out of memory while compressing the sheet";
    return false;
  }
  if (parts_->sink.error() == 0) return true;
  problem = std::strerror(parts_->sink.error());
  return false;
}
