#include "spreadsheet/compound_file.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// The header's fields (little-endian, at these offsets) and the sector
// numbers that are no sector.
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kSectorShiftAt = 0x1E;
constexpr std::size_t kFirstDirectorySectorAt = 0x30;
constexpr std::size_t kFirstDifatSectorAt = 0x44;
constexpr std::size_t kHeaderDifatAt = 0x4C;  // the first 109 allocation table sectors' numbers
constexpr std::uint32_t kHeaderDifatCount = 109;
constexpr std::uint32_t kLastSector = 0xFFFFFFFA;  // greater: the end of a chain, a free sector, ...
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;

// A directory entry: its name in UTF-16LE (up to 32 units with the final
// zero), the name's bytes with that zero, and what it is.
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kNameLengthAt = 64;
constexpr std::size_t kTypeAt = 66;
constexpr unsigned char kStream = 2;

// More sectors than any workbook's directory has (a few hundred thousand
// streams) or its allocation table's list (a file of tens of gigabytes): a
// chain this long loops, or the file is no spreadsheet's.
constexpr std::uint32_t kMaxChain = 4096;

std::uint32_t Word32(std::span<const char> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 4; k-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

class CompoundFile {
 public:
  explicit CompoundFile(RandomAccessFile& file) : file_(file) {}

  // Reads the header; false when it is not one this reads.
  bool Open() {
    if (!file_.ReadAt(0, header_)) return false;
    const unsigned shift = static_cast<unsigned char>(header_[kSectorShiftAt]);
    if (shift != 9 && shift != 12) return false;  // 512-byte sectors (version 3) or 4096-byte (version 4)
    shift_ = shift;
    sector_.resize(std::size_t{1} << shift);
    return true;
  }
  std::uint32_t FirstDirectorySector() const { return Word32(header_, kFirstDirectorySectorAt); }

  // Reads sector `number` into sector(); false when it is beyond the file.
  bool Read(std::uint32_t number) {
    return number <= kLastSector && file_.ReadAt((std::uint64_t{number} + 1) << shift_, sector_);
  }
  std::span<const char> sector() const { return sector_; }

  // The sector after `number` in its chain, from the allocation table, or
  // kEndOfChain where the table cannot be read. Reuses sector().
  std::uint32_t Next(std::uint32_t number) {
    const std::uint32_t perSector = static_cast<std::uint32_t>(sector_.size() / 4);
    const std::uint32_t table = TableSector(number / perSector);
    if (!Read(table)) return kEndOfChain;
    return Word32(sector_, (number % perSector) * 4);
  }

 private:
  // The number of the allocation table's sector `index`: in the header for the
  // first 109, then in the chain of sectors that continue that list (each
  // holding the next one's number last).
  std::uint32_t TableSector(std::uint32_t index) {
    if (index < kHeaderDifatCount) return Word32(header_, kHeaderDifatAt + 4 * index);
    const std::uint32_t perSector = static_cast<std::uint32_t>(sector_.size() / 4) - 1;
    index -= kHeaderDifatCount;
    std::uint32_t difat = Word32(header_, kFirstDifatSectorAt);
    for (std::uint32_t steps = 0; index >= perSector; index -= perSector) {
      if (++steps > kMaxChain || !Read(difat)) return kEndOfChain;
      difat = Word32(sector_, perSector * 4);
    }
    return Read(difat) ? Word32(sector_, index * 4) : kEndOfChain;
  }

  RandomAccessFile& file_;
  std::array<char, kHeaderSize> header_{};
  unsigned shift_ = 9;
  std::vector<char> sector_;
};

// Whether the directory entry `entry` is a stream named `name` (ASCII), as
// the format compares names: ignoring case.
bool IsStream(std::span<const char> entry, std::string_view name) {
  if (static_cast<unsigned char>(entry[kTypeAt]) != kStream) return false;
  const std::size_t length = static_cast<unsigned char>(entry[kNameLengthAt]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(entry[kNameLengthAt + 1])) << 8;
  if (length != 2 * (name.size() + 1)) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto low = static_cast<unsigned char>(entry[2 * i]), high = static_cast<unsigned char>(entry[2 * i + 1]);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
    if (high != 0 || lower(low) != lower(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

}  // namespace

bool LooksLikeCompoundFile(std::string_view bytes) { return bytes.starts_with(kSignature); }

CompoundFileKind KindOfCompoundFile(RandomAccessFile& file) {
  CompoundFile compound(file);
  if (!compound.Open()) return CompoundFileKind::Unknown;
  bool encrypted = false, workbook = false;
  std::uint32_t sector = compound.FirstDirectorySector();
  for (std::uint32_t count = 0; sector != kEndOfChain && count < kMaxChain; ++count) {
    if (!compound.Read(sector)) break;
    const std::span<const char> entries = compound.sector();
    for (std::size_t at = 0; at + kEntrySize <= entries.size(); at += kEntrySize) {
      const std::span<const char> entry = entries.subspan(at, kEntrySize);
      encrypted = encrypted || IsStream(entry, "EncryptedPackage") || IsStream(entry, "EncryptionInfo");
      workbook = workbook || IsStream(entry, "Workbook") || IsStream(entry, "Book");
    }
    sector = compound.Next(sector);
  }
  // A workbook behind a password first: once the password is gone, whatever
  // else it holds is read as the workbook it is.
  if (encrypted) return CompoundFileKind::EncryptedWorkbook;
  return workbook ? CompoundFileKind::BinaryWorkbook : CompoundFileKind::Unknown;
}
