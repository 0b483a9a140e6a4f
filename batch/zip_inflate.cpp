// Entries inflated by zlib, where the build has it (the browser's build
// inflates with the browser's own inflater).
#include <algorithm>
#include <memory>
#include <vector>
#include <zlib.h>

#include "batch/zip_reader.h"

namespace {
constexpr std::size_t kPiece = 64 * 1024;
}  // namespace

// A stored entry takes the same loop with zlib left out: its pieces go from `packed` straight to
// the sink. True also when the sink stops early, so a caller that cares must remember the stop
// itself.
bool Inflate(RandomAccessFile& file, const ZipEntryData& data, const EntrySink& sink, std::string& problem) {
  const std::string quoted = "'" + data.name + "'";
  z_stream stream{};
  // Raw deflate (no zlib header), as ZIP stores it.
  if (data.deflated && inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
    problem = "cannot start inflating " + quoted;
    return false;
  }
  // Calls inflateEnd on every return below; null for a stored entry, whose stream was never
  // started.
  const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(data.deflated ? &stream : nullptr, inflateEnd);
  std::vector<char> packed(kPiece), plain(data.deflated ? kPiece : 0);
  std::uint64_t at = data.offset, left = data.packedSize;
  // Even empty content has a deflate block, so a deflated entry of packed size 0 enters the loop
  // and is refused as ending early.
  bool ended = !data.deflated && left == 0;
  while (!ended) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
    if (n == 0) {
      problem = "a damaged ZIP archive (" + quoted + " ends early)";
      return false;
    }
    if (!file.ReadAt(at, std::span<char>(packed.data(), n))) {
      problem = "cannot read " + quoted;
      return false;
    }
    at += n, left -= n;
    if (!data.deflated) {
      if (!sink(std::string_view(packed.data(), n))) return true;
      ended = left == 0;
      continue;
    }
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(n);
    // Until the piece is taken in and inflate has nothing more to give.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(plain.data());
      stream.avail_out = static_cast<uInt>(plain.size());
      const int status = inflate(&stream, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
        problem = NotInflating(data.name);
        return false;
      }
      const std::size_t out = plain.size() - stream.avail_out;
      if (out > 0 && !sink(std::string_view(plain.data(), out))) return true;
      ended = status == Z_STREAM_END;
      // Input used up just as `plain` fills leaves avail_out at 0, so inflate is called again;
      // with nothing held back it gives Z_BUF_ERROR and no bytes, and the next piece is read.
      if (status == Z_BUF_ERROR && out == 0) break;  // needs more input
    } while ((stream.avail_in > 0 || stream.avail_out == 0) && !ended);
  }
  return true;
}

bool ZipReader::Read(std::string_view name, const EntrySink& sink, std::string& problem) {
  ZipEntryData data;
  if (!Locate(name, data, problem)) return false;
  ZipContentCheck check(data);
  bool more = true, fits = true;
  const auto checked = [&](std::string_view piece) {
    // A piece the check refuses never reaches the sink.
    fits = check.Take(piece);
    more = fits && sink(piece);
    return more;
  };
  if (!Inflate(file_, data, checked, problem)) return false;
  // A caller's early stop leaves `more` false and `fits` true: only a part was checked, so Finish
  // is not asked. After a refused piece `fits` is false and Finish gives the verdict.
  return (more || !fits) ? check.Finish(problem) : true;
}
