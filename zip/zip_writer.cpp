/*
 * Writes an archive strictly forwards, so the sink never has to seek. Stored puts out a whole part
 * at once; Begin, Write and End stream one through the deflater, with its CRC and sizes following
 * in a descriptor. Each part leaves an entry in entries_, from which Finish writes the central
 * directory, so Finish comes last, after any streamed part is complete. offset_ follows the
 * position in the archive and must count every byte, since the directory's offsets are taken from
 * it.
 */
#include "zip/zip_writer.h"

#include "zip/crc32.h"

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDataDescriptor = 0x08074b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kZip64End = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint32_t kEnd = 0x06054b50;

constexpr int kPlainVersion = 20;  // deflate
constexpr int kZip64Version = 45;
constexpr int kDataDescriptorFlag = 0x0008;  // the sizes and CRC follow the data
constexpr int kStoredMethod = 0, kDeflatedMethod = 8;
constexpr int kZip64Extra = 0x0001;
// MS-DOS time 00:00:00 and date 1980-01-01 (day 1, month 1, year 1980 + 0).
constexpr int kTime = 0, kDate = 1 << 5 | 1;

constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
constexpr std::uint64_t kMax16 = 0xFFFF;

}  // namespace

void ZipWriter::Put(std::span<const char> bytes) {
  sink_.Put(bytes);
  offset_ += bytes.size();
}

// Appends to header_, which the callers clear before each record. Bytes of the value above `bytes`
// are dropped, so a value too wide for its field has to be capped beforehand.
void ZipWriter::PutNumber(std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) header_ += static_cast<char>((value >> (8 * i)) & 0xFF);  // little-endian
}

// Shared by the local and central headers, so that both say the same of an entry.
void ZipWriter::EntryFields(const Entry& entry) {
  PutNumber(entry.deflated ? kZip64Version : kPlainVersion, 2);
  PutNumber(entry.deflated ? kDataDescriptorFlag : 0, 2);
  PutNumber(entry.deflated ? kDeflatedMethod : kStoredMethod, 2);
  PutNumber(kTime, 2);
  PutNumber(kDate, 2);
}

void ZipWriter::LocalHeader(const Entry& entry) {
  header_.clear();
  PutNumber(kLocalHeader, 4);
  EntryFields(entry);
  // A streamed part's CRC and sizes are in its data descriptor; its sizes
  // here say "in the ZIP64 field", whose zeros stand for "unknown yet".
  PutNumber(entry.crc, 4);
  PutNumber(entry.deflated ? kMax32 : entry.compressed, 4);
  PutNumber(entry.deflated ? kMax32 : entry.size, 4);
  PutNumber(entry.name.size(), 2);
  // The extra field is 20 bytes: a four-byte id and length, then two sizes of eight bytes.
  PutNumber(entry.deflated ? 20 : 0, 2);
  header_ += entry.name;
  if (entry.deflated) {
    PutNumber(kZip64Extra, 2);
    PutNumber(16, 2);
    PutNumber(0, 8);
    PutNumber(0, 8);
  }
  Put(header_);
}

void ZipWriter::Stored(std::string_view name, std::string_view content) {
  // offset_ is read before LocalHeader moves it on, so the entry points at its own header.
  const Entry entry{std::string(name), false, Crc32(0, content), content.size(), content.size(), offset_};
  entries_.push_back(entry);
  LocalHeader(entry);
  Put(content);
}

void ZipWriter::Begin(std::string_view name) {
  entries_.push_back(Entry{std::string(name), true, 0, 0, 0, offset_});
  LocalHeader(entries_.back());
  deflater_.Begin();
}

void ZipWriter::Write(std::span<const char> bytes) {
  // Adds to the entry Begin pushed last, so no other part may be started before this one ends. CRC
  // and size are of the bytes before compression.
  Entry& entry = entries_.back();
  entry.crc = Crc32(entry.crc, bytes);
  entry.size += bytes.size();
  deflater_.Deflate(bytes);
}

void ZipWriter::End() {
  // Set before the deflater is asked, since Deflated clears it. Where End gives no size yet, it
  // stays set until Deflated is called with one.
  waiting_ = true;
  if (const std::optional<std::uint64_t> size = deflater_.End()) Deflated(*size);
}

void ZipWriter::Deflated(std::uint64_t compressedSize) {
  Entry& entry = entries_.back();
  entry.compressed = compressedSize;
  // The compressed bytes did not pass through Put, so they are counted here, before the descriptor
  // goes out.
  offset_ += compressedSize;
  waiting_ = false;
  header_.clear();
  PutNumber(kDataDescriptor, 4);
  PutNumber(entry.crc, 4);
  // Eight bytes a size, not four, to go with the ZIP64 field in the local header.
  PutNumber(entry.compressed, 8);
  PutNumber(entry.size, 8);
  Put(header_);
}

void ZipWriter::CentralHeader(const Entry& entry) {
  // The ZIP64 field here holds only what does not fit, in this order.
  std::string extra;
  // Gives the value for the 32-bit field, moving one that does not fit to the extra field. Exactly
  // 0xFFFFFFFF moves too, as it is the mark itself. A size of 5,000,000,000 with the rest small
  // leaves 0xFFFFFFFF in the header and eight bytes here, 12 with the id and length.
  const auto wide = [&](std::uint64_t value) {
    if (value < kMax32) return value;
    for (int i = 0; i < 8; ++i) extra += static_cast<char>((value >> (8 * i)) & 0xFF);
    return kMax32;
  };
  // The calls' order is the extra field's: size before compressed size, the reverse of the
  // header's own fields.
  const std::uint64_t size = wide(entry.size);
  const std::uint64_t compressed = wide(entry.compressed);
  const std::uint64_t offset = wide(entry.offset);
  header_.clear();
  PutNumber(kCentralHeader, 4);
  PutNumber(kZip64Version, 2);  // made by: the version it follows, on MS-DOS (0), like every system
  EntryFields(entry);
  PutNumber(entry.crc, 4);
  PutNumber(compressed, 4);
  PutNumber(size, 4);
  PutNumber(entry.name.size(), 2);
  PutNumber(extra.empty() ? 0 : extra.size() + 4, 2);
  PutNumber(0, 2);  // comment
  PutNumber(0, 2);  // disk
  PutNumber(0, 2);  // internal attributes
  PutNumber(0, 4);  // external attributes
  PutNumber(offset, 4);
  header_ += entry.name;
  if (!extra.empty()) {
    PutNumber(kZip64Extra, 2);
    PutNumber(extra.size(), 2);
    header_ += extra;
  }
  Put(header_);
}

void ZipWriter::Finish() {
  // Taken before the first central header, so that the difference afterwards is the directory's
  // size.
  const std::uint64_t start = offset_;
  for (const Entry& entry : entries_) CentralHeader(entry);
  const std::uint64_t size = offset_ - start;
  const std::uint64_t count = entries_.size();
  header_.clear();
  // The limits themselves count as too large, because all ones sends a reader to the ZIP64 record:
  // 65,534 entries still fit, 65,535 do not.
  const bool zip64 = count >= kMax16 || size >= kMax32 || start >= kMax32;
  if (zip64) {
    const std::uint64_t end64 = offset_;
    PutNumber(kZip64End, 4);
    // The record is 56 bytes, less its signature and this field, 4 + 8.
    PutNumber(44, 8);  // the record's size after this field
    PutNumber(kZip64Version, 2);
    PutNumber(kZip64Version, 2);
    PutNumber(0, 4);  // this disk
    PutNumber(0, 4);  // the directory's disk
    PutNumber(count, 8);
    PutNumber(count, 8);
    PutNumber(size, 8);
    PutNumber(start, 8);
    PutNumber(kZip64Locator, 4);
    PutNumber(0, 4);
    PutNumber(end64, 8);
    PutNumber(1, 4);  // disks
  }
  PutNumber(kEnd, 4);
  PutNumber(0, 2);
  PutNumber(0, 2);
  // Capped values match the test above: whenever one is all ones, the ZIP64 record with the true
  // one has been written.
  PutNumber(count < kMax16 ? count : kMax16, 2);
  PutNumber(count < kMax16 ? count : kMax16, 2);
  PutNumber(size < kMax32 ? size : kMax32, 4);
  PutNumber(start < kMax32 ? start : kMax32, 4);
  PutNumber(0, 2);  // comment
  Put(header_);
}
