/*
 * Reads an archive from its end backwards. Open finds the end record in the file's tail, takes the
 * directory's place from it or from the ZIP64 end record, and ReadDirectory copies the directory's
 * entries into entries_. Locate works on that list, so it finds parts only after Open has filled
 * it, and goes back to the file just for the entry's local header. It tells where the stored bytes
 * lie and inflates nothing; ZipContentCheck measures the content afterwards, as the caller pushes
 * it in.
 */
#include "zip/zip_reader.h"

#include <algorithm>

#include "zip/crc32.h"

namespace {

// The records' signatures and fixed sizes (little-endian throughout).
constexpr std::uint32_t kLocalHeader = 0x04034b50, kDirectoryEntry = 0x02014b50, kEnd = 0x06054b50,
                        kEnd64Locator = 0x07064b50, kEnd64 = 0x06064b50;
constexpr std::size_t kLocalHeaderSize = 30, kDirectoryEntrySize = 46, kEndSize = 22, kEnd64LocatorSize = 20,
                      kEnd64Size = 56;
constexpr std::size_t kMaxComment = 0xFFFF;
constexpr std::uint16_t kStored = 0, kDeflated = 8;

// Starts at the highest byte, so the first one in the file ends lowest: 50 4B 03 04 gives
// 0x04034b50. The cast keeps a byte of 0x80 or more from being sign-extended over the bytes
// already gathered.
std::uint64_t Little(const char* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(p[i]);
  return value;
}
std::uint16_t U16(const char* p) { return static_cast<std::uint16_t>(Little(p, 2)); }
std::uint32_t U32(const char* p) { return static_cast<std::uint32_t>(Little(p, 4)); }
std::uint64_t U64(const char* p) { return Little(p, 8); }

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The ZIP64 extra field's sizes and offset, each present only where the
// directory's own field is all ones, in this order.
void ReadZip64Extra(std::string_view extra, std::uint64_t& size, std::uint64_t& packedSize, std::uint64_t& offset) {
  // Walks the extra blocks, each a two-byte id and a two-byte length before its data. A block
  // longer than what is left ends the walk, leaving the directory's own values.
  while (extra.size() >= 4) {
    const std::uint16_t id = U16(extra.data()), length = U16(extra.data() + 2);
    if (length > extra.size() - 4) return;
    std::string_view data = extra.substr(4, length);
    if (id == 0x0001) {
      for (std::uint64_t* field : {&size, &packedSize, &offset}) {
        // A field that is not all ones takes no bytes here: with only the offset at 0xFFFFFFFF,
        // the first eight bytes are the offset.
        if (*field != 0xFFFFFFFF) continue;
        if (data.size() < 8) return;
        *field = U64(data.data());
        data.remove_prefix(8);
      }
      return;
    }
    extra.remove_prefix(4 + length);
  }
}

}  // namespace

bool ZipReader::Open(ZipProblem& problem) {
  // The end record lies in the last 22 bytes plus at most a comment's length.
  const std::uint64_t size = file_.Size();
  const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndSize + kMaxComment));
  std::vector<char> bytes(tail);
  if (tail < kEndSize || !file_.ReadAt(size - tail, bytes)) {
    problem = {ZipFault::TooShort};
    return false;
  }
  // Searches backwards from the last place a record fits, so an archive without a comment matches
  // at once. Testing for 0 before the decrement keeps the unsigned index from wrapping.
  std::size_t at = tail - kEndSize;
  while (U32(&bytes[at]) != kEnd) {
    if (at == 0) {
      problem = {ZipFault::NoDirectoryEnd};
      return false;
    }
    --at;
  }
  const char* end = &bytes[at];
  std::uint64_t count = U16(end + 10), directorySize = U32(end + 12), directoryOffset = U32(end + 16);
  const std::uint64_t endOffset = size - tail + at;
  // The ZIP64 locator, if there is one, stands directly before the end record. Without its
  // signature there, the 16- and 32-bit values read above hold.
  if (endOffset >= kEnd64LocatorSize) {
    char locator[kEnd64LocatorSize];
    if (file_.ReadAt(endOffset - kEnd64LocatorSize, locator) && U32(locator) == kEnd64Locator) {
      char end64[kEnd64Size];
      if (!file_.ReadAt(U64(locator + 8), end64) || U32(end64) != kEnd64) {
        problem = {ZipFault::DamagedZip64End};
        return false;
      }
      count = U64(end64 + 32), directorySize = U64(end64 + 40), directoryOffset = U64(end64 + 48);
    }
  }
  return ReadDirectory(directoryOffset, directorySize, count, problem);
}

bool ZipReader::ReadDirectory(std::uint64_t offset, std::uint64_t size, std::uint64_t count, ZipProblem& problem) {
  // Set ahead for every early return below, and cleared only once all entries are read.
  problem = {ZipFault::DamagedDirectory};
  // Compared by subtraction, so huge offsets cannot overflow the sum. This also bounds the
  // allocations below: the buffer by the file's size, the entries by the directory's, where 460
  // bytes allow at most 10.
  if (offset > file_.Size() || size > file_.Size() - offset || count > size / kDirectoryEntrySize) return false;
  std::vector<char> directory(static_cast<std::size_t>(size));
  if (!file_.ReadAt(offset, directory)) return false;
  entries_.clear();
  entries_.reserve(static_cast<std::size_t>(count));
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    // `at` never passes the directory's end, since the name, extra field and comment are checked
    // before it moves on; the subtraction therefore cannot wrap.
    if (directory.size() - at < kDirectoryEntrySize) return false;
    const char* p = &directory[at];
    if (U32(p) != kDirectoryEntry) return false;
    const std::size_t nameLength = U16(p + 28), extraLength = U16(p + 30), commentLength = U16(p + 32);
    if (directory.size() - at - kDirectoryEntrySize < nameLength + extraLength + commentLength) return false;
    Entry entry{std::string(p + kDirectoryEntrySize, nameLength), U16(p + 8), U16(p + 10), U32(p + 16),
                U32(p + 20), U32(p + 24), U32(p + 42)};
    ReadZip64Extra(std::string_view(p + kDirectoryEntrySize + nameLength, extraLength), entry.size,
                   entry.packedSize, entry.headerOffset);
    entries_.push_back(std::move(entry));
    at += kDirectoryEntrySize + nameLength + extraLength + commentLength;
  }
  problem = {};
  return true;
}

const ZipReader::Entry* ZipReader::Find(std::string_view name) const {
  // Of entries with the same name, the first in the directory is found.
  for (const Entry& entry : entries_)
    if (SameName(entry.name, name)) return &entry;
  return nullptr;
}

bool ZipReader::Locate(std::string_view name, ZipEntryData& data, ZipProblem& problem) {
  const Entry* entry = Find(name);
  const auto fault = [&](ZipFault kind) { problem = {kind, std::string(name)}; };
  if (entry == nullptr) {
    fault(ZipFault::NoPart);
    return false;
  }
  if (entry->flags & 1) {
    fault(ZipFault::Encrypted);
    return false;
  }
  if (entry->method != kStored && entry->method != kDeflated) {
    problem = {ZipFault::Method, std::string(name), entry->method};
    return false;
  }
  char header[kLocalHeaderSize];
  if (!file_.ReadAt(entry->headerOffset, header) || U32(header) != kLocalHeader) {
    fault(ZipFault::DamagedHeader);
    return false;
  }
  // The name and extra lengths come from the local header, as its extra field may differ from the
  // directory's. A header at 1000 with a name of 19 bytes and an extra field of 20 puts the data
  // at 1069.
  const std::uint64_t at = entry->headerOffset + kLocalHeaderSize + U16(header + 26) + U16(header + 28);
  if (at > file_.Size() || entry->packedSize > file_.Size() - at) {
    fault(ZipFault::PastEnd);
    return false;
  }
  // Sizes and CRC are the directory's: a streamed entry's local header does not hold them yet.
  data = ZipEntryData{std::string(name), entry->method == kDeflated, at, entry->packedSize, entry->size, entry->crc};
  return true;
}

bool ZipContentCheck::Take(std::string_view piece) {
  crc_ = Crc32(crc_, piece);
  size_ += piece.size();
  return size_ <= data_.size;
}

bool ZipContentCheck::Finish(ZipProblem& problem) const {
  // An empty entry passes without any Take, as both counts start at 0 and the CRC-32 of no bytes
  // is 0.
  if (size_ == data_.size && crc_ == data_.crc) return true;
  problem = {ZipFault::NotAsDirectory, data_.name};
  return false;
}

ZipProblem NotInflating(std::string_view name) { return {ZipFault::NotInflating, std::string(name)}; }
