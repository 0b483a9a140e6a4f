// Any bytes as a compound file, its first eight bytes taken for the signature
// (whatever they are, so that every input reaches the reader), read through a
// file as the command reads one: telling what the file holds must end, whatever its header,
// allocation table and directory say (a chain that loops, a sector beyond the
// file or at the end of the numbers, a list of table sectors that runs on), and
// may not crash.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "spreadsheet/compound_file.h"
#include "system/descriptor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("compound", 0);
  if (fd < 0) std::abort();
  std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  if (size > 8) bytes.append(reinterpret_cast<const char*>(data) + 8, size - 8);
  if (ftruncate(fd, 0) != 0 || pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    std::abort();
  DescriptorFile file(fd);
  if (!LooksLikeCompoundFile(bytes)) std::abort();
  const CompoundFileKind kind = KindOfCompoundFile(file);
  if (kind != CompoundFileKind::Unknown && kind != CompoundFileKind::BinaryWorkbook &&
      kind != CompoundFileKind::EncryptedWorkbook)
    std::abort();
  return 0;
}
