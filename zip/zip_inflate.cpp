// Entries inflated where the build has an inflater of its own: ISA-L's where
// it is there (Linux on x86-64: it inflates a sheet in a third of zlib's
// time, and a workbook's sheet is most of its reading), zlib's elsewhere
// (Windows). The browser's build inflates with the browser's own inflater.
#include <algorithm>
#include <memory>
#include <vector>

#if defined(TALVESK_ISAL)
#include <isa-l/igzip_lib.h>
#else
#include <zlib.h>
#endif

#include "zip/zip_reader.h"

namespace {

constexpr std::size_t kPiece = 64 * 1024;

// One raw deflate stream (no zlib header, as ZIP stores it), inflated a step
// at a time: each step takes what it can of its input and fills what it can
// of its output.
class RawInflater {
 public:
  enum class Step { More, End, Fault };

  bool Start();
  void Input(const char* bytes, std::size_t size);
  std::size_t InputLeft() const;
  // Inflates into `out`, telling how much it wrote.
  Step Inflate(char* out, std::size_t room, std::size_t& written);

 private:
#if defined(TALVESK_ISAL)
  std::unique_ptr<inflate_state> state_ = std::make_unique<inflate_state>();  // tens of kilobytes
#else
  z_stream stream_{};
  std::unique_ptr<z_stream, int (*)(z_stream*)> ending_{nullptr, inflateEnd};
#endif
};

#if defined(TALVESK_ISAL)
bool RawInflater::Start() {
  isal_inflate_init(state_.get());
  state_->crc_flag = ISAL_DEFLATE;
  return true;
}
void RawInflater::Input(const char* bytes, std::size_t size) {
  state_->next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(bytes));
  state_->avail_in = static_cast<uint32_t>(size);
}
std::size_t RawInflater::InputLeft() const { return state_->avail_in; }
RawInflater::Step RawInflater::Inflate(char* out, std::size_t room, std::size_t& written) {
  state_->next_out = reinterpret_cast<uint8_t*>(out);
  state_->avail_out = static_cast<uint32_t>(room);
  const int status = isal_inflate(state_.get());
  written = room - state_->avail_out;
  if (status < 0) return Step::Fault;
  return state_->block_state == ISAL_BLOCK_FINISH ? Step::End : Step::More;
}
#else
bool RawInflater::Start() {
  if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) return false;
  ending_.reset(&stream_);
  return true;
}
void RawInflater::Input(const char* bytes, std::size_t size) {
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
  stream_.avail_in = static_cast<uInt>(size);
}
std::size_t RawInflater::InputLeft() const { return stream_.avail_in; }
RawInflater::Step RawInflater::Inflate(char* out, std::size_t room, std::size_t& written) {
  stream_.next_out = reinterpret_cast<Bytef*>(out);
  stream_.avail_out = static_cast<uInt>(room);
  const int status = inflate(&stream_, Z_NO_FLUSH);
  written = room - stream_.avail_out;
  if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return Step::Fault;
  return status == Z_STREAM_END ? Step::End : Step::More;
}
#endif

}  // namespace

bool Inflate(RandomAccessFile& file, const ZipEntryData& data, const EntrySink& sink, ZipProblem& problem) {
  RawInflater inflater;
  if (data.deflated && !inflater.Start()) {
    problem = {ZipFault::CannotStartInflating, data.name};
    return false;
  }
  std::vector<char> packed(kPiece), plain(data.deflated ? kPiece : 0);
  std::uint64_t at = data.offset, left = data.packedSize;
  bool ended = !data.deflated && left == 0;
  while (!ended) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
    if (n == 0) {
      problem = {ZipFault::EndsEarly, data.name};
      return false;
    }
    if (!file.ReadAt(at, std::span<char>(packed.data(), n))) {
      problem = {ZipFault::CannotRead, data.name};
      return false;
    }
    at += n, left -= n;
    if (!data.deflated) {
      if (!sink(std::string_view(packed.data(), n))) return true;
      ended = left == 0;
      continue;
    }
    inflater.Input(packed.data(), n);
    // Until the piece is taken in and the inflater has nothing more to give.
    std::size_t out;
    bool progress;
    do {
      const std::size_t before = inflater.InputLeft();
      const RawInflater::Step step = inflater.Inflate(plain.data(), plain.size(), out);
      if (step == RawInflater::Step::Fault) {
        problem = NotInflating(data.name);
        return false;
      }
      if (out > 0 && !sink(std::string_view(plain.data(), out))) return true;
      ended = step == RawInflater::Step::End;
      progress = out > 0 || inflater.InputLeft() < before;  // none: it needs more input
    } while ((inflater.InputLeft() > 0 || out == plain.size()) && !ended && progress);
  }
  return true;
}
