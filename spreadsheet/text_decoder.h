#pragma once
// Turns the bytes of a staff list, in UTF-8, GB18030 or UTF-16, into UTF-8
// text, a buffer at a time, so that memory stays the same however long the list.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

enum class Encoding { Detect, Utf8, Gb18030, Utf16Le, Utf16Be };

// The encoding as messages and the run's summary name it.
const char* EncodingName(Encoding encoding);

// The text that stands for bytes an encoding cannot read (U+FFFD).
inline constexpr std::string_view kReplacementText = "\xEF\xBF\xBD";

// Receives the decoded text. `replaced` is true for a piece that stands for
// bytes the encoding cannot read (one U+FFFD); such a piece never holds a line
// break.
class DecodedText {
 public:
  virtual void Text(std::string_view text, bool replaced) = 0;

 protected:
  ~DecodedText() = default;
};

// The decoder owns its input buffer: the caller fills Space() (after any bytes
// of a sequence left over from the last buffer) and calls Decode with how many
// bytes it put there, then Finish at the end of the input.
//
// Detect: a UTF-8 byte-order mark means UTF-8 (the mark is dropped). Bytes
// below 0x80 read the same in both encodings and pass on undecided; at the
// first other byte the rest of that buffer (up to the buffer's size, 256 KiB)
// decides: valid UTF-8 is UTF-8, anything else GB18030. A list that turns
// out not to be UTF-8 after that window is read as UTF-8 and its bad bytes are
// reported as replaced pieces.
// A UTF-16 byte-order mark (FF FE little-endian, FE FF big-endian, as a
// spreadsheet's "Unicode text" begins) means UTF-16 whatever the setting: no
// list in the other encodings begins with those bytes. A unit that is half of
// a pair of surrogates without the other half, or a byte left over at the end,
// is replaced. UTF-16 without the mark is not taken on guesswork: its NUL
// bytes reach the reader, which refuses them.
// Gb18030 drops a GB18030 byte-order mark and reads the rest as glibc does,
// through the planner's own tables of glibc's mapping (gb18030_tables.h) on
// every system; bytes it cannot read are replaced one at a time.

class TextDecoder {
 public:
  explicit TextDecoder(Encoding encoding);
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  std::span<char> Space();
  void Decode(std::size_t filled, DecodedText& out);
  void Finish(DecodedText& out);

  // The encoding in use: Detect until a non-ASCII byte or a mark decided it.
  Encoding encoding() const { return encoding_; }

 private:
  void Utf8(std::string_view bytes, bool atEnd, DecodedText& out);
  void Gb18030(std::string_view bytes, bool atEnd, DecodedText& out);
  void Utf16(std::string_view bytes, bool atEnd, DecodedText& out);
  void Run(std::size_t available, bool atEnd, DecodedText& out);

  Encoding encoding_;
  bool started_ = false;     // the byte-order mark has been looked for
  std::vector<char> in_;     // pending bytes first, then the new ones
  std::size_t pending_ = 0;  // bytes of an unfinished sequence kept at the front
  std::vector<char> out_;    // GB18030 or UTF-16 converted to UTF-8
};
