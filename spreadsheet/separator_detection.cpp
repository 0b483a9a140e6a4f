#include "spreadsheet/separator_detection.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<char, 3> kSeparators = {',', '\t', ';'};

// How often `c` stands in [p, p + size): a call of memchr per one found.
std::size_t Occurrences(const char* p, std::size_t size, char c) {
  std::size_t count = 0;
  for (const char* end = p + size; p < end; ++count) {
    const void* found = std::memchr(p, c, static_cast<std::size_t>(end - p));
    if (!found) break;
    p = static_cast<const char*>(found) + 1;
  }
  return count;
}

}  // namespace

void SeparatorDetection::Text(std::string_view text, bool replaced) {
  if (decided_) return reader_.Text(text, replaced);
  if (replaced) replaced_.push_back(held_.size());
  std::size_t i = held_.size();
  held_.append(text);
  const char* const begin = held_.data();
  const std::size_t size = held_.size();
  // A quote opens or closes quotes; the first line end outside them ends the
  // header, once something else has come (the reader skips blank lines).
  // The separators outside quotes are counted on the way.
  while (i < size) {
    if (!content_) {
      if (held_[i] == '\n' || held_[i] == '\r') {
        ++i;
        continue;
      }
      content_ = true;
    }
    if (quoted_) {
      const void* quote = std::memchr(begin + i, '"', size - i);
      if (!quote) break;
      quoted_ = false;
      i = static_cast<std::size_t>(static_cast<const char*>(quote) - begin) + 1;
      continue;
    }
    std::size_t next = size;
    for (char stop : {'"', '\n', '\r'})
      if (const void* found = std::memchr(begin + i, stop, next - i))
        next = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
    for (std::size_t s = 0; s < kSeparators.size(); ++s) counts_[s] += Occurrences(begin + i, next - i, kSeparators[s]);
    if (next == size) break;
    if (held_[next] != '"') return Decide();
    quoted_ = true;
    i = next + 1;
  }
  if (size > CsvReader::kMaxRecordBytes) Decide();  // the reader reports it as overlong
}

void SeparatorDetection::Finish() {
  if (!decided_) Decide();
  reader_.Finish();
}

void SeparatorDetection::Decide() {
  decided_ = true;
  const auto most = std::max_element(counts_.begin(), counts_.end());  // the first of equals
  if (*most > 0) separator_ = kSeparators[static_cast<std::size_t>(most - counts_.begin())];
  reader_.SetSeparator(separator_);

  // The held text in its pieces, the replaced ones as they came.
  std::size_t at = 0;
  for (std::size_t start : replaced_) {
    if (start > at) reader_.Text(std::string_view(held_).substr(at, start - at), false);
    reader_.Text(kReplacementText, true);
    at = start + kReplacementText.size();
  }
  if (at < held_.size()) reader_.Text(std::string_view(held_).substr(at), false);
  held_ = std::string();
  replaced_ = {};
}
