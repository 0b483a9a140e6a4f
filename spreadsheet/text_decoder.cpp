#include "spreadsheet/text_decoder.h"

#include <cstdint>
#include <cstring>

#include "spreadsheet/gb18030_tables.h"

#include "spreadsheet/utf8.h"

namespace {

constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::string_view kReplacement = kReplacementText;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kGb18030Mark = "\x84\x31\x95\x33";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The length of the valid UTF-8 sequence at the start of `s` (1 to 4), 0 when
// the first byte cannot begin one here, or -1 when `s` ends inside a sequence
// that is valid so far.
int SequenceLength(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = b(0);
  if (lead < 0x80) return 1;
  int length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead >= 0xE1 && lead <= 0xEC) length = 3;
  else if (lead == 0xED) length = 3, high = 0x9F;  // no surrogates
  else if (lead >= 0xEE && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else if (lead == 0xF4) length = 4, high = 0x8F;  // nothing above U+10FFFF
  else return 0;
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= s.size()) return -1;
    const unsigned char c = b(i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// The length of the ASCII run at the start of `s`, eight bytes at a time.
std::size_t AsciiPrefix(std::string_view s) {
  std::size_t i = 0;
  for (std::uint64_t word; i + 8 <= s.size(); i += 8) {
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080u) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

bool Utf8Window(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const int n = SequenceLength(s.substr(i));
    if (n == 0) return false;
    if (n < 0) return true;
    i += n;
  }
  return true;
}

}  // namespace

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::Gb18030: return "GB18030";
    case Encoding::Utf16Le: return "UTF-16LE";
    case Encoding::Utf16Be: return "UTF-16BE";
    default: return "UTF-8";
  }
}

TextDecoder::TextDecoder(Encoding encoding) : encoding_(encoding), in_(kBufferSize + 8) {}

std::span<char> TextDecoder::Space() { return std::span<char>(in_).subspan(pending_, kBufferSize); }

void TextDecoder::Decode(std::size_t filled, DecodedText& out) { Run(pending_ + filled, false, out); }

void TextDecoder::Finish(DecodedText& out) { Run(pending_, true, out); }

void TextDecoder::Run(std::size_t available, bool atEnd, DecodedText& out) {
  std::string_view bytes(in_.data(), available);
  if (!started_) {
    // A mark may arrive in pieces from a pipe: wait for enough bytes.
    const std::size_t need = encoding_ == Encoding::Gb18030 ? kGb18030Mark.size() : kUtf8Mark.size();
    if (bytes.size() < need && !atEnd) {
      pending_ = bytes.size();
      return;
    }
    started_ = true;
    if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
      encoding_ = bytes.starts_with(kUtf16LeMark) ? Encoding::Utf16Le : Encoding::Utf16Be;
      bytes.remove_prefix(kUtf16LeMark.size());
    } else if (encoding_ != Encoding::Gb18030 && bytes.starts_with(kUtf8Mark)) {
      encoding_ = Encoding::Utf8;
      bytes.remove_prefix(kUtf8Mark.size());
    } else if (encoding_ == Encoding::Gb18030 && bytes.starts_with(kGb18030Mark)) {
      bytes.remove_prefix(kGb18030Mark.size());
    }
  }
  if (encoding_ == Encoding::Detect) {
    const std::size_t ascii = AsciiPrefix(bytes);
    if (ascii > 0) out.Text(bytes.substr(0, ascii), false);
    bytes.remove_prefix(ascii);
    if (bytes.empty()) {
      pending_ = 0;
      return;
    }
    encoding_ = Utf8Window(bytes) ? Encoding::Utf8 : Encoding::Gb18030;
  }
  if (encoding_ == Encoding::Utf8) Utf8(bytes, atEnd, out);
  else if (encoding_ == Encoding::Gb18030) Gb18030(bytes, atEnd, out);
  else Utf16(bytes, atEnd, out);
}

void TextDecoder::Utf16(std::string_view bytes, bool atEnd, DecodedText& out) {
  // Every two bytes give at most three of UTF-8, a pair of units four.
  if (out_.size() < kBufferSize * 2) out_.resize(kBufferSize * 2);
  const bool little = encoding_ == Encoding::Utf16Le;
  const auto unit = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]), second = static_cast<unsigned char>(bytes[at + 1]);
    return little ? char32_t(first | second << 8) : char32_t(first << 8 | second);
  };
  char* const text = out_.data();
  char* o = text;
  const auto replace = [&] {
    if (o > text) out.Text(std::string_view(text, static_cast<std::size_t>(o - text)), false);
    o = text;
    out.Text(kReplacement, true);
  };
  std::size_t i = 0;
  while (i + 2 <= bytes.size()) {
    const char32_t c = unit(i);
    if (c < 0xD800 || c > 0xDFFF) {
      o = PutUtf8(c, o);
      i += 2;
      continue;
    }
    if (c <= 0xDBFF && i + 4 > bytes.size() && !atEnd) break;  // the low half is in the next buffer
    const char32_t low = c <= 0xDBFF && i + 4 <= bytes.size() ? unit(i + 2) : 0;
    if (low >= 0xDC00 && low <= 0xDFFF) {
      o = PutUtf8(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00), o);
      i += 4;
      continue;
    }
    replace();  // half a pair
    i += 2;
  }
  if (atEnd && i < bytes.size()) {
    replace();  // an odd byte at the end
    i = bytes.size();
  }
  if (o > text) out.Text(std::string_view(text, static_cast<std::size_t>(o - text)), false);
  pending_ = bytes.size() - i;
  std::memmove(in_.data(), bytes.data() + i, pending_);
}

void TextDecoder::Utf8(std::string_view bytes, bool atEnd, DecodedText& out) {
  std::size_t start = 0, i = 0;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
  while (i < bytes.size()) {
    i += AsciiPrefix(bytes.substr(i));  // most of a staff list
    if (i >= bytes.size()) break;
    // A Chinese character (U+1000 to U+CFFF: three bytes, any continuation
    // bytes valid) at once; every other sequence checked in full.
    if (byte(i) >= 0xE1 && byte(i) <= 0xEC && i + 2 < bytes.size() && (byte(i + 1) & 0xC0) == 0x80 &&
        (byte(i + 2) & 0xC0) == 0x80) {
      i += 3;
      continue;
    }
    const int n = SequenceLength(bytes.substr(i));
    if (n > 0) {
      i += n;
      continue;
    }
    if (n < 0 && !atEnd) break;  // the rest of the sequence is in the next buffer
    if (i > start) out.Text(bytes.substr(start, i - start), false);
    out.Text(kReplacement, true);
    start = ++i;
  }
  if (i > start) out.Text(bytes.substr(start, i - start), false);
  // Keep the unfinished sequence at the front of the buffer.
  pending_ = bytes.size() - i;
  std::memmove(in_.data(), bytes.data() + i, pending_);
}

// glibc's mapping from the tables, with iconv's handling of what it cannot
// read: one byte replaced, and the reading goes on at the next.
void TextDecoder::Gb18030(std::string_view bytes, bool atEnd, DecodedText& out) {
  // Room for the text of a whole buffer: a character of two bytes is at most
  // three in UTF-8, one of four at most four.
  if (out_.size() < kBufferSize * 2) out_.resize(kBufferSize * 2);
  char* const text = out_.data();
  char* o = text;
  const auto flush = [&] {
    if (o > text) out.Text(std::string_view(text, static_cast<std::size_t>(o - text)), false);
    o = text;
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t ascii = AsciiPrefix(bytes.substr(i));
    std::memcpy(o, bytes.data() + i, ascii);
    o += ascii;
    i += ascii;
    if (i >= bytes.size()) break;
    char32_t code = 0;
    std::size_t size = 0;
    const Gb18030Read read = ReadGb18030(bytes.substr(i), code, size);
    if (read == Gb18030Read::kCharacter) {
      o = PutUtf8(code, o);
      i += size;
      continue;
    }
    if (read == Gb18030Read::kIncomplete && !atEnd) break;  // the rest is in the next buffer
    flush();
    out.Text(kReplacement, true);
    ++i;
  }
  flush();
  pending_ = bytes.size() - i;
  std::memmove(in_.data(), bytes.data() + i, pending_);
}
