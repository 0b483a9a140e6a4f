#pragma once
// A ZIP archive written front to back, never sought back in: whole parts
// stored as they are, and one or more parts streamed through a compressor as
// they are written, each followed by a data descriptor with its CRC-32 and
// sizes. Every byte of the archive's own structure is written here; the
// compressed bytes come from a Deflater, which a front chooses (zlib natively,
// the browser's own compressor in the page), so that the same calls give the
// same archive wherever the compressor gives the same bytes.
//
// The same parts give the same bytes on every system: every entry carries one
// fixed time stamp (1980-01-01 00:00, the earliest a ZIP holds), no system's
// attributes and no comment. Past 4 GiB or 65,535 entries the archive is a
// ZIP64 one; a streamed part, whose size is not known before it ends, always
// carries the ZIP64 sizes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Where the archive's bytes go, in order.
class ZipSink {
 public:
  virtual ~ZipSink() = default;
  // Takes `bytes`. A sink that cannot write keeps why, for its owner to ask.
  virtual void Put(std::span<const char> bytes) = 0;
};

// A part's compressor: raw deflate (no zlib or gzip wrapping), its output put
// into the same sink as the archive's structure, in order.
class Deflater {
 public:
  virtual ~Deflater() = default;
  virtual void Begin() = 0;
  virtual void Deflate(std::span<const char> bytes) = 0;
  // Ends the part's compressed data: its size in bytes, or nothing when the
  // compressor gives it later (to ZipWriter::Deflated).
  virtual std::optional<std::uint64_t> End() = 0;
};

class ZipWriter {
 public:
  ZipWriter(ZipSink& sink, Deflater& deflater) : sink_(sink), deflater_(deflater) {}

  // A whole part, stored uncompressed.
  void Stored(std::string_view name, std::string_view content);
  // A part streamed through the deflater: begun, written in pieces, ended.
  void Begin(std::string_view name);
  void Write(std::span<const char> bytes);
  void End();
  // Whether the part ended waits for its compressed size; nothing else may be
  // written until Deflated gives it.
  bool waiting() const { return waiting_; }
  void Deflated(std::uint64_t compressedSize);
  // Writes the central directory; the archive is then complete.
  void Finish();

 private:
  struct Entry {
    std::string name;
    bool deflated;
    std::uint32_t crc;
    std::uint64_t compressed, size, offset;
  };
  void Put(std::span<const char> bytes);
  void PutNumber(std::uint64_t value, int bytes);
  // The version needed, flags, method, time and date, as both headers hold them.
  void EntryFields(const Entry& entry);
  void LocalHeader(const Entry& entry);
  void CentralHeader(const Entry& entry);

  ZipSink& sink_;
  Deflater& deflater_;
  std::vector<Entry> entries_;
  std::uint64_t offset_ = 0;  // bytes of the archive so far
  std::string header_;        // a header being put together
  bool waiting_ = false;
};
