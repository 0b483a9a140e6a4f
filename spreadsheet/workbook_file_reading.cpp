// WorkbookReader::Read: every part of the workbook inflated by the build's
// inflater, in the order the reader asks for them. Each long part is read on
// a thread of its own while the next of it is inflated and checked against
// the archive's directory on the caller's (inflating and checking are a third
// of a sheet's reading): the two meet at the bounded hand-off, through a few
// buffers, so that memory stays the same however long the part.
#include <algorithm>
#include <memory>
#include <string>

#include "spreadsheet/workbook_reader.h"
#include "system/handoff.h"

namespace {

constexpr std::size_t kBuffers = 4, kBufferSize = 256 * 1024;

// A buffer of inflated content.
struct Inflated {
  std::unique_ptr<char[]> bytes;  // when first needed, never cleared
  std::size_t size = 0;           // emptied by the reading
};

// The inflating side: copies `piece` into the hand-off's buffers, handing on
// each as it fills. False once the reading wants no more.
bool Put(Handoff<Inflated>& handoff, std::string_view piece) {
  while (!piece.empty()) {
    Inflated* buffer = handoff.Fill();
    if (buffer == nullptr) return false;
    if (!buffer->bytes) buffer->bytes.reset(new char[kBufferSize]);
    const std::size_t n = std::min(piece.size(), kBufferSize - buffer->size);
    std::copy_n(piece.data(), n, buffer->bytes.get() + buffer->size);
    buffer->size += n, piece.remove_prefix(n);
    if (buffer->size == kBufferSize) handoff.Pass();
  }
  return true;
}

}  // namespace

bool WorkbookReader::Read(RandomAccessFile& file, WorkbookProblem& problem) {
  if (!Open(file, problem)) return false;
  const ZipEntryData* part = nullptr;
  const auto take = [this](std::string_view piece) { return Take(piece); };
  while (NextPart(part, problem)) {
    // A part shorter than a buffer gains nothing from a thread of its own.
    if (part->size <= kBufferSize) {
      if (!Inflate(file, *part, take, problem.archive)) {
        problem = ArchiveProblem(problem.archive);
        return false;
      }
      if (!EndPart(problem)) return false;
      continue;
    }
    // The content is checked against the directory where it is inflated, so
    // that its CRC too is off the reading thread.
    bool more = true;  // the reading's, known here once the hand-off is drained
    Handoff<Inflated> handoff(kBuffers, 1, [&](Inflated& buffer, unsigned) {
      const bool fed = Feed(std::string_view(buffer.bytes.get(), buffer.size));
      buffer.size = 0;
      if (fed) return;
      more = false;
      handoff.Stop();
    });
    bool oversize = false;
    const auto checked = [&](std::string_view piece) {
      const std::size_t fits = Check(piece);
      if (fits == piece.size()) return Put(handoff, piece);
      oversize = true;
      Put(handoff, piece.substr(0, fits));
      return false;
    };
    ZipProblem failure;
    Inflate(file, *part, checked, failure);
    handoff.Pass();  // what is filled of the last buffer
    handoff.Drain();
    // Found only past what the reading took, when it took all it was given.
    if (oversize && more) Oversize(), more = false;
    if (more && failure.fault != ZipFault::None) {
      problem = ArchiveProblem(failure);
      return false;
    }
    if (!EndPart(problem)) return false;
  }
  return problem.fault == WorkbookFault::None;
}
