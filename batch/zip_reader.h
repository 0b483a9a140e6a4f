#pragma once
// The entries of a ZIP archive (a workbook is one), read from its central
// directory and streamed out in pieces: stored entries as they are, deflated
// ones through zlib's inflate, so that an entry of any size takes a fixed
// amount of memory. Only what a workbook needs: no encryption, no archives
// split over several files; ZIP64 sizes and offsets are read.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A file read at any offset.
class RandomAccessFile {
 public:
  // Reads exactly `into.size()` bytes from `offset`; false when the file ends
  // before or reading fails.
  virtual bool ReadAt(std::uint64_t offset, std::span<char> into) = 0;
  virtual std::uint64_t Size() const = 0;

 protected:
  ~RandomAccessFile() = default;
};

// Receives an entry's content a piece at a time; returns false to stop
// reading (which is not a failure).
using EntrySink = std::function<bool(std::string_view piece)>;

class ZipReader {
 public:
  explicit ZipReader(RandomAccessFile& file) : file_(file) {}

  // Reads the central directory. False with `problem` set for a file that is
  // not a ZIP archive or whose directory is damaged.
  bool Open(std::string& problem);

  // Whether the archive holds an entry of this name. Names are compared
  // without regard to ASCII case, as a workbook's part names are.
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  // Streams the entry's content to `sink`. False with `problem` set when the
  // entry is missing, encrypted, compressed other than stored or deflated,
  // damaged (its inflation fails, or its CRC-32 or size is not the one the
  // directory gives) or cannot be read.
  bool Read(std::string_view name, const EntrySink& sink, std::string& problem);

 private:
  struct Entry {
    std::string name;
    std::uint16_t flags;
    std::uint16_t method;
    std::uint32_t crc;
    std::uint64_t packedSize;
    std::uint64_t size;
    std::uint64_t headerOffset;  // of its local header
  };
  const Entry* Find(std::string_view name) const;
  bool ReadDirectory(std::uint64_t offset, std::uint64_t size, std::uint64_t count, std::string& problem);

  RandomAccessFile& file_;
  std::vector<Entry> entries_;
};
