// WorkbookReader::Read: every part of the workbook inflated by the build's
// inflater, in the order the reader asks for them. Each long part is inflated
// and checked against the archive's directory on a thread of its own while
// the reader reads what came before (inflating and checking are a third of a
// sheet's reading): the two meet at a ring of a few buffers, so that memory
// stays the same however long the part.
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "spreadsheet/workbook_reader.h"

namespace {

// Inflated content handed from the inflating thread to the reading one.
class Ring {
 public:
  static constexpr std::size_t kBuffers = 4, kBufferSize = 256 * 1024;

  Ring() : buffers_(kBuffers), sizes_(kBuffers, 0) {}

  // The inflating side: copies `piece` in, handing on each buffer it fills.
  // False once the reader wants no more.
  bool Put(std::string_view piece) {
    while (!piece.empty()) {
      if (filling_ == nullptr && !NextToFill()) return false;
      const std::size_t n = std::min(piece.size(), kBufferSize - filled_);
      std::copy_n(piece.data(), n, filling_ + filled_);
      filled_ += n, piece.remove_prefix(n);
      if (filled_ == kBufferSize) HandOn();
    }
    return true;
  }
  // The inflating side's end: what is filled is handed on, and `problem`
  // (empty when the content ended well).
  void End(std::string problem) {
    if (filling_ != nullptr) HandOn();
    const std::lock_guard lock(mutex_);
    problem_ = std::move(problem);
    ended_ = true;
    changed_.notify_all();
  }

  // The reading side: the next buffer's content, empty once there is no more.
  // Valid until the next call.
  std::string_view Next() {
    std::unique_lock lock(mutex_);
    if (holding_) ++read_, holding_ = false, changed_.notify_all();
    changed_.wait(lock, [&] { return read_ < written_ || ended_; });
    if (read_ == written_) return {};
    holding_ = true;
    const std::size_t at = read_ % kBuffers;
    return std::string_view(buffers_[at].get(), sizes_[at]);
  }
  // The reading side wants no more.
  void Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }
  // After the end: why the inflating failed, or empty.
  const std::string& problem() const { return problem_; }

 private:
  bool NextToFill() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return written_ - read_ < kBuffers || stopped_; });
    if (stopped_) return false;
    std::unique_ptr<char[]>& buffer = buffers_[written_ % kBuffers];
    if (!buffer) buffer.reset(new char[kBufferSize]);  // when first needed, not cleared
    filling_ = buffer.get();
    filled_ = 0;
    return true;
  }
  void HandOn() {
    const std::lock_guard lock(mutex_);
    sizes_[written_ % kBuffers] = filled_;
    ++written_;
    filling_ = nullptr;
    changed_.notify_all();
  }

  std::vector<std::unique_ptr<char[]>> buffers_;
  std::vector<std::size_t> sizes_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t written_ = 0, read_ = 0;  // buffers handed on, and read
  char* filling_ = nullptr;             // the inflating side's buffer
  std::size_t filled_ = 0;
  bool holding_ = false;  // the reading side reads buffer read_
  bool ended_ = false, stopped_ = false;
  std::string problem_;
};

}  // namespace

bool WorkbookReader::Read(RandomAccessFile& file, std::string& problem) {
  if (!Open(file, problem)) return false;
  const ZipEntryData* part = nullptr;
  const auto take = [this](std::string_view piece) { return Take(piece); };
  while (NextPart(part, problem)) {
    // A part shorter than a buffer gains nothing from a thread of its own.
    if (part->size <= Ring::kBufferSize) {
      if (!Inflate(file, *part, take, problem) || !EndPart(problem)) return false;
      continue;
    }
    // The content is checked against the directory where it is inflated, so
    // that its CRC too is off the reading thread.
    Ring ring;
    bool oversize = false;
    const auto checked = [&](std::string_view piece) {
      const std::size_t fits = Check(piece);
      if (fits == piece.size()) return ring.Put(piece);
      oversize = true;
      ring.Put(piece.substr(0, fits));
      return false;
    };
    std::thread inflating([&] {
      std::string failure;
      Inflate(file, *part, checked, failure);
      ring.End(std::move(failure));
    });
    bool more = true;
    for (std::string_view piece; more && !(piece = ring.Next()).empty();) more = Feed(piece);
    if (!more) ring.Stop();
    inflating.join();
    // Found only past what the reading took, when it took all it was given.
    if (oversize && more) Oversize(), more = false;
    if (more && !ring.problem().empty()) {
      problem = ring.problem();
      return false;
    }
    if (!EndPart(problem)) return false;
  }
  return problem.empty();
}
