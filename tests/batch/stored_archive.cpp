/*
 * Builds a ZIP in memory in one pass: each part's header and content go to `file` while its
 * directory entry gathers in `directory`, which is appended last, before the end record.
 */
#include "tests/batch/stored_archive.h"

#include <cstdint>
#include <zlib.h>

namespace {

// Appends the low `bytes` bytes of `value`, lowest first: 0x21 in 2 bytes gives 21 00. Higher bits
// are dropped, so a value must fit its field.
void Little(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

std::string StoredArchive(const std::vector<std::pair<std::string, std::string>>& parts) {
  std::string file, directory;
  for (const auto& [name, content] : parts) {
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
    // Taken before the local header is appended, since the directory entry must point at its
    // signature.
    const std::size_t offset = file.size();
    // The fields both headers share: version, flags, method (stored), time, date, CRC, sizes, name length.
    std::string common;
    Little(common, 20, 2), Little(common, 0, 2), Little(common, 0, 2), Little(common, 0, 2), Little(common, 0x21, 2);
    Little(common, crc, 4), Little(common, content.size(), 4), Little(common, content.size(), 4);
    Little(common, name.size(), 2), Little(common, 0, 2);
    Little(file, 0x04034b50, 4);
    file += common + name + content;
    Little(directory, 0x02014b50, 4), Little(directory, 20, 2);
    directory += common;
    Little(directory, 0, 2), Little(directory, 0, 2), Little(directory, 0, 2), Little(directory, 0, 4);
    Little(directory, offset, 4);
    directory += name;
  }
  // One part "a" holding "hi" gives 30 + 1 + 2 = 33.
  const std::size_t directoryOffset = file.size();
  file += directory;
  Little(file, 0x06054b50, 4), Little(file, 0, 2), Little(file, 0, 2);
  Little(file, parts.size(), 2), Little(file, parts.size(), 2);
  Little(file, directory.size(), 4), Little(file, directoryOffset, 4), Little(file, 0, 2);
  return file;
}
