/*
 * Loads an executable into memory, checks its headers, finds the resource tree through the section
 * table and walks it depth first into a flat list. Image reads little-endian numbers from the
 * bytes; Walker follows the tree, handing each branch its own copy of a PeResource that gains one
 * label per level until the data completes it. The sections and rootOffset must be set before the
 * walk starts. The first failure ends it, and what was found until then is dropped.
 */
#include "tests/windows_package/pe_resources.h"

#include <fstream>
#include <iterator>

namespace {

constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kHighBit = 0x80000000u;

class Image {
 public:
  explicit Image(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Subtracts instead of adding offset and size, so a huge value cannot wrap round and pass. In a
  // file of 100 bytes, offset 98 with size 4 fails because only 2 are left.
  bool Has(std::size_t offset, std::size_t size) const { return offset <= bytes_.size() && size <= bytes_.size() - offset; }
  std::uint16_t U16(std::size_t at) const { return Has(at, 2) ? std::uint16_t(bytes_[at] | bytes_[at + 1] << 8) : 0; }
  std::uint32_t U32(std::size_t at) const { return Has(at, 4) ? std::uint32_t(U16(at)) | std::uint32_t(U16(at + 2)) << 16 : 0; }
  const std::uint8_t* At(std::size_t at) const { return bytes_.data() + at; }

 private:
  std::vector<std::uint8_t> bytes_;
};

struct Section {
  std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

struct Walker {
  const Image& image;
  std::vector<Section> sections;
  std::size_t rootOffset;  // file offset of the resource tree
  std::string* error;
  std::vector<PeResource> found;
  int entriesLeft = 1 << 16;  // a damaged tree must not send the walk round for ever

  // The whole range must lie in one section's bytes on disk; memory beyond rawSize has no file
  // offset. For a section at 0x3000 with rawOffset 0x1200 and rawSize 0x400, rva 0x3010 gives
  // 0x1210, for sizes up to 0x3F0.
  std::optional<std::size_t> FileOffset(std::uint32_t rva, std::uint32_t size) const {
    for (const Section& s : sections)
      if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize &&
          size <= s.rawSize - (rva - s.virtualAddress))
        return std::size_t(s.rawOffset) + (rva - s.virtualAddress);
    return std::nullopt;
  }

  bool Fail(const std::string& why) {
    *error = why;
    return false;
  }

  // Level 0 holds types, 1 names, 2 languages; below the languages are the data.
  bool Directory(std::size_t offset, int level, PeResource path) {
    const std::size_t at = rootOffset + offset;
    if (!image.Has(at, 16)) return Fail("resource directory outside the file");
    const std::size_t count = std::size_t(image.U16(at + 12)) + image.U16(at + 14);
    for (std::size_t i = 0; i < count; ++i) {
      // One budget for the whole walk: a single directory can claim 131070 entries through its two
      // 16-bit counts, and several entries may share one subdirectory.
      if (--entriesLeft < 0) return Fail("resource tree too large or looping");
      const std::size_t entry = at + 16 + 8 * i;
      if (!image.Has(entry, 8)) return Fail("resource entry outside the file");
      const std::uint32_t name = image.U32(entry), target = image.U32(entry + 4);
      // A fresh copy for each entry, since Name appends to the string and siblings must not
      // inherit it.
      PeResource here = path;
      if (!Name(name, level, &here)) return false;
      // The high bit marks a subdirectory: 0x80000018 is the one 0x18 bytes after the root, not
      // after this directory.
      if ((target & kHighBit) != 0) {
        if (level >= 2) return Fail("resource tree deeper than type, name and language");
        if (!Directory(target & ~kHighBit, level + 1, here)) return false;
      } else {
        if (level != 2) return Fail("resource data above the language level");
        if (!Data(target, std::move(here))) return false;
      }
    }
    return true;
  }

  bool Name(std::uint32_t name, int level, PeResource* r) {
    if ((name & kHighBit) == 0) {
      if (level == 0) r->type = name;
      else if (level == 1) r->id = name;
      else r->language = std::uint16_t(name);
      return true;
    }
    if (level != 1) return Fail("named resource type or language");
    const std::size_t at = rootOffset + (name & ~kHighBit);
    // A length outside the file reads as 0, but the check below still fails, because at + 2 is
    // then past the end.
    const std::size_t length = image.U16(at);
    if (!image.Has(at + 2, 2 * length)) return Fail("resource name outside the file");
    for (std::size_t i = 0; i < length; ++i) r->name += char16_t(image.U16(at + 2 + 2 * i));
    return true;
  }

  bool Data(std::uint32_t offset, PeResource r) {
    const std::size_t at = rootOffset + offset;
    if (!image.Has(at, 16)) return Fail("resource data entry outside the file");
    // Unlike the offsets inside the tree, this is an address in the loaded image, hence the way
    // through the section table.
    const std::uint32_t rva = image.U32(at), size = image.U32(at + 4);
    const std::optional<std::size_t> file = FileOffset(rva, size);
    if (!file) return Fail("resource data outside every section");
    r.data.assign(image.At(*file), image.At(*file) + size);
    found.push_back(std::move(r));
    return true;
  }
};

}  // namespace

std::optional<std::vector<PeResource>> ReadPeResources(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return std::nullopt;
  }
  const Image image{std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {})};
  // The reason may be *error itself, as when Directory fails; the new text is built in full before
  // it is assigned.
  auto fail = [&](const std::string& why) -> std::optional<std::vector<PeResource>> {
    *error = path + ": " + why;
    return std::nullopt;
  };

  if (!image.Has(0, 64) || image.U16(0) != 0x5A4D) return fail("no MZ header");
  const std::size_t pe = image.U32(0x3C);
  if (!image.Has(pe, 24) || image.U32(pe) != 0x00004550) return fail("no PE signature");
  const std::size_t sectionCount = image.U16(pe + 6);
  const std::size_t optional = pe + 24, optionalSize = image.U16(pe + 20);
  if (!image.Has(optional, optionalSize) || optionalSize < 112) return fail("short optional header");
  // The offsets 108 and 112 below fit this layout only; a 32-bit image has its directories 16
  // bytes earlier.
  if (image.U16(optional) != kPe32PlusMagic) return fail("not a 64-bit (PE32+) image");
  if (image.U32(optional + 108) <= kResourceDirectoryIndex) return fail("no resource directory entry");
  const std::uint32_t resourceRva = image.U32(optional + 112 + 8 * kResourceDirectoryIndex);
  const std::uint32_t resourceSize = image.U32(optional + 112 + 8 * kResourceDirectoryIndex + 4);

  Walker walker{image, {}, 0, error, {}};
  const std::size_t table = optional + optionalSize;
  if (!image.Has(table, 40 * sectionCount)) return fail("section table outside the file");
  for (std::size_t i = 0; i < sectionCount; ++i) {
    const std::size_t s = table + 40 * i;
    // The file stores size before address in both pairs, Section the other way round.
    walker.sections.push_back({image.U32(s + 12), image.U32(s + 8), image.U32(s + 20), image.U32(s + 16)});
  }
  if (resourceRva == 0) return std::vector<PeResource>{};
  const std::optional<std::size_t> root = walker.FileOffset(resourceRva, resourceSize);
  if (!root) return fail("resource directory outside every section");
  walker.rootOffset = *root;
  if (!walker.Directory(0, 0, {})) return fail(*error);
  return std::move(walker.found);
}
