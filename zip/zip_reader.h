#pragma once
// The entries of a ZIP archive (a workbook is one), read from its central
// directory and streamed out in pieces: stored entries as they are, deflated
// ones inflated, so that an entry of any size takes a fixed amount of memory.
// Where they are inflated is the caller's choice: Inflate does it with the
// build's inflater (ISA-L's on Linux on x86-64, zlib's elsewhere); a caller
// with an inflater of its own (a browser's) inflates the stored bytes Locate
// finds itself. Either way a ZipContentCheck holds the content to the size
// and CRC-32 the directory gives. Only what a workbook needs: no encryption,
// no archives split over several files; ZIP64 sizes and offsets are read.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/random_access_file.h"

// Why an archive or one of its entries cannot be read. The archive's faults
// are told as what they are, with the entry they are in, and worded by the
// program that reads the archive.
enum class ZipFault : std::uint8_t {
  None,
  TooShort,              // no archive: shorter than the end of a directory
  NoDirectoryEnd,        // no archive: no end of a directory in its last bytes
  DamagedZip64End,       // the ZIP64 end record is not where its locator says
  DamagedDirectory,      // the directory runs past the file or its entries are damaged
  NoPart,                // no entry of that name
  Encrypted,             // the entry is encrypted
  Method,                // compressed by another method than stored or deflated (`method`)
  DamagedHeader,         // the entry's local header cannot be read or is no header
  PastEnd,               // the entry's stored bytes run past the file's end
  NotAsDirectory,        // its content's size or CRC-32 is not the directory's
  NotInflating,          // its stored bytes are no deflate stream
  CannotStartInflating,  // the inflater could not be made (no memory)
  EndsEarly,             // its stored bytes end before their deflate stream
  CannotRead,            // reading the file failed
};

struct ZipProblem {
  ZipFault fault = ZipFault::None;
  std::string part = {};  // the entry's name, for an entry's fault
  unsigned method = 0;  // for Method
  bool operator==(const ZipProblem&) const = default;
};

// Receives an entry's content a piece at a time; returns false to stop
// reading (which is not a failure).
using EntrySink = std::function<bool(std::string_view piece)>;

// An entry's stored bytes and what they must give.
struct ZipEntryData {
  std::string name;          // as the messages quote it
  bool deflated;             // or stored as it is
  std::uint64_t offset;      // of the stored bytes in the file
  std::uint64_t packedSize;  // of the stored bytes
  std::uint64_t size;        // of the content
  std::uint32_t crc;         // the content's CRC-32
};

class ZipReader {
 public:
  explicit ZipReader(RandomAccessFile& file) : file_(file) {}

  // Reads the central directory. False with `problem` set for a file that is
  // not a ZIP archive or whose directory is damaged.
  bool Open(ZipProblem& problem);

  // Whether the archive holds an entry of this name. Names are compared
  // without regard to ASCII case, as a workbook's part names are.
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  // Finds where the entry's stored bytes lie. False with `problem` set when
  // the entry is missing, encrypted, compressed other than stored or
  // deflated, or its local header is damaged or cannot be read.
  bool Locate(std::string_view name, ZipEntryData& data, ZipProblem& problem);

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
  bool ReadDirectory(std::uint64_t offset, std::uint64_t size, std::uint64_t count, ZipProblem& problem);

  RandomAccessFile& file_;
  std::vector<Entry> entries_;
};

// Checks an entry's content, pushed a piece at a time, against its size and
// CRC-32 in the directory.
class ZipContentCheck {
 public:
  explicit ZipContentCheck(const ZipEntryData& data) : data_(data) {}
  // Counts the piece in; false once more than the entry's size has come
  // (nothing more need be inflated to know it is damaged).
  bool Take(std::string_view piece);
  // How many bytes more than the entry's size have come.
  std::uint64_t excess() const { return size_ > data_.size ? size_ - data_.size : 0; }
  // After the last piece: false with `problem` set when the content is not
  // the directory's.
  bool Finish(ZipProblem& problem) const;

 private:
  const ZipEntryData& data_;
  std::uint64_t size_ = 0;
  std::uint32_t crc_ = 0;
};

// The problem of the entry `name` whose inflation failed.
ZipProblem NotInflating(std::string_view name);

// Streams the content of the entry whose stored bytes `data` gives to `sink`,
// inflated by the build's inflater (in builds with one only), unchecked, until it ends or
// `sink` returns false. False with `problem` set when it cannot be read or
// does not inflate.
bool Inflate(RandomAccessFile& file, const ZipEntryData& data, const EntrySink& sink, ZipProblem& problem);
