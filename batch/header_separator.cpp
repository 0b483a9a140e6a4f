#include "batch/header_separator.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<char, 3> kSeparators = {',', '\t', ';'};

}  // namespace

void HeaderSeparator::Text(std::string_view text, bool replaced) {
  if (decided_) return reader_.Text(text, replaced);
  if (replaced) replaced_.push_back(held_.size());
  const std::size_t from = held_.size();
  held_.append(text);
  // Blank lines before the header are skipped by the reader, so a line end
  // counts only once something else has come.
  for (std::size_t i = from; i < held_.size(); ++i) {
    const char c = held_[i];
    if (c == '"') quoted_ = !quoted_;
    if ((c == '\n' || c == '\r') && !quoted_ && content_) return Decide();
    content_ = content_ || (c != '\n' && c != '\r');
  }
  if (held_.size() > CsvReader::kMaxRecordBytes) Decide();  // the reader reports it as overlong
}

void HeaderSeparator::Finish() {
  if (!decided_) Decide();
  reader_.Finish();
}

void HeaderSeparator::Decide() {
  decided_ = true;
  std::array<std::size_t, kSeparators.size()> counts{};
  bool quoted = false, content = false;
  for (char c : held_) {
    if ((c == '\n' || c == '\r') && !quoted && content) break;
    content = content || (c != '\n' && c != '\r');
    if (c == '"') quoted = !quoted;
    for (std::size_t s = 0; s < kSeparators.size(); ++s) counts[s] += !quoted && c == kSeparators[s];
  }
  const auto most = std::max_element(counts.begin(), counts.end());  // the first of equals
  if (*most > 0) separator_ = kSeparators[static_cast<std::size_t>(most - counts.begin())];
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

const char* SeparatorName(char separator) {
  return separator == '\t' ? "tabs" : separator == ';' ? "semicolons" : "commas";
}
