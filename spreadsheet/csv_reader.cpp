#include "spreadsheet/csv_reader.h"

#include <algorithm>
#include <cstring>

#include "spreadsheet/byte_search.h"

namespace {

// A carried record is read again after this much more text at most, so a long
// record arriving in small pieces costs a few readings of itself, not one per piece.
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kCarrySize = CsvReader::kMaxRecordBytes + 2 * kChunk;

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The first separator, CR or LF from `p`, or `end`: where an unquoted cell ends.
// Most cells of a staff list are shorter than the byte search's step of
// sixteen, so one step finds their end; inlined in the record's loop, so that
// a cell costs no call.
[[gnu::always_inline]] inline const char* CellEnd(const char* p, const char* end, char separator) {
  return FindFirstOf(p, end, ByteSet<3>{separator, '\r', '\n'});
}

// The line ends in [p, end): CR LF, LF and CR each count once.
long LineEnds(const char* p, const char* end) {
  long lines = 0;
  for (char previous = 0; p < end; previous = *p++)
    lines += (*p == '\r') | (*p == '\n' && previous != '\r');
  return lines;
}

}  // namespace

CsvReader::CsvReader(RowSink& records) : records_(records) {}

void CsvReader::Text(std::string_view text, bool replaced) {
  if (overlong_) return;
  if (replaced) {
    // The replacement joins the record in progress, or begins the next one.
    replaced_.push_back(carried_);
    Carry(text);
    ReadCarry(false);
    return;
  }
  if (const std::size_t after = carried_ + text.size();
      carried_ > 0 && after <= carryRoom_ && after - tried_ < std::min(tried_, kChunk)) {
    // A small piece for the carried record, before it is due to be read again
    // (text from a pipe or a small read): added at once.
    std::memcpy(carry_.get() + carried_, text.data(), text.size());
    carried_ = after;
    return;
  }
  while (!text.empty() && !overlong_) {
    if (carried_ == 0) {
      // Records whole in the piece are read in place; the cut one is carried.
      const std::size_t used = Records(text, false, {});
      if (overlong_) return;
      Carry(text.substr(used));
      tried_ = carried_;
      return;
    }
    // More text for the carried record, a chunk at a time.
    const std::size_t before = carried_;
    const std::size_t n = std::min(std::min(text.size(), kChunk), kCarrySize - carried_);
    Carry(text.substr(0, n));
    if (carried_ - tried_ < std::min(tried_, kChunk)) {
      text.remove_prefix(n);
      continue;
    }
    const std::size_t used = Records({carry_.get(), carried_}, false, replaced_);
    if (overlong_) return;
    if (used >= before) {
      // The carried record ended in the new text: read the rest in place.
      text.remove_prefix(used - before);
      carried_ = tried_ = 0;
      replaced_.clear();
      continue;
    }
    text.remove_prefix(n);
    std::memmove(carry_.get(), carry_.get() + used, carried_ - used);
    carried_ -= used;
    tried_ = carried_;
    std::erase_if(replaced_, [&](std::size_t at) { return at < used; });
    for (std::size_t& at : replaced_) at -= used;
  }
}

void CsvReader::Carry(std::string_view text) {
  if (text.empty()) return;
  if (carried_ + text.size() > kCarrySize) return Overlong(line_);  // a replacement into a full carry
  if (carried_ + text.size() > carryRoom_) {
    // Room as the cut records need it, doubled at a time: most are short.
    carryRoom_ = std::min(kCarrySize, std::max({carried_ + text.size(), 2 * carryRoom_, std::size_t{256}}));
    std::unique_ptr<char[]> room(new char[carryRoom_]);
    if (carried_ > 0) std::memcpy(room.get(), carry_.get(), carried_);
    carry_ = std::move(room);
  }
  std::memcpy(carry_.get() + carried_, text.data(), text.size());
  carried_ += text.size();
}

void CsvReader::ReadCarry(bool atEnd) {
  if (overlong_ || carried_ == 0) return;
  if (!atEnd && carried_ - tried_ < std::min(tried_, kChunk)) return;
  const std::size_t used = Records({carry_.get(), carried_}, atEnd, replaced_);
  if (overlong_) return;
  std::memmove(carry_.get(), carry_.get() + used, carried_ - used);
  carried_ -= used;
  tried_ = carried_;
  std::erase_if(replaced_, [&](std::size_t at) { return at < used; });
  for (std::size_t& at : replaced_) at -= used;
}

void CsvReader::Finish() { ReadCarry(true); }

std::size_t CsvReader::Records(std::string_view text, bool atEnd, std::span<const std::size_t> replaced) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  std::size_t nextReplaced = 0;
  for (;;) {
    // Line ends between records: blank lines.
    for (; p < end && IsLineEnd(*p); ++p) {
      if (!(*p == '\n' && afterCr_)) ++line_;
      afterCr_ = *p == '\r';
    }
    if (p == end) return static_cast<std::size_t>(p - begin);
    // Whether a replaced piece lies in this record: one is at or after its
    // start, before the next line end outside quotes (where Record stops).
    const auto start = static_cast<std::size_t>(p - begin);
    while (nextReplaced < replaced.size() && replaced[nextReplaced] < start) ++nextReplaced;
    const char* replacedAt = nextReplaced < replaced.size() ? begin + replaced[nextReplaced] : nullptr;
    const char* next = Record(p, end, atEnd, replacedAt);
    if (!next) return start;
    p = next;
  }
}

const char* CsvReader::Record(const char* p, const char* end, bool atEnd, const char* replacedAt) {
  const char* const start = p;
  const long line = line_;
  // The text ends inside the record: it is read again with more, unless it is too long already.
  const auto cut = [&]() -> const char* {
    if (static_cast<std::size_t>(end - start) > kMaxRecordBytes) Overlong(line);
    return nullptr;
  };
  const auto overlong = [&]() -> const char* {
    Overlong(line);
    return nullptr;
  };
  cells_.clear();
  rebuiltSize_ = 0;
  bool quoted = false, unclosed = false;
  for (;;) {
    if (cells_.size() == kMaxCells) return overlong();
    if (p < end && *p == '"') {
      quoted = true;
      const char* const content = ++p;
      const char* segment = p;             // the part not yet copied into a rebuilt cell
      std::size_t from = kMaxRecordBytes;  // where the cell begins in rebuilt_, once it is rebuilt
      for (;;) {
        const void* found = std::memchr(p, '"', static_cast<std::size_t>(end - p));
        if (!found && !atEnd) return cut();
        if (!found) {  // the input ends inside the cell
          unclosed = true;
          p = end;
          break;
        }
        const char* quote = static_cast<const char*>(found);
        if (quote + 1 == end && !atEnd) return cut();  // "" or the closing quote: the next byte tells
        if (quote + 1 < end && quote[1] == '"') {
          if (from == kMaxRecordBytes) from = rebuiltSize_;
          if (!Rebuild(segment, quote + 1)) return overlong();
          p = segment = quote + 2;
          continue;
        }
        p = quote + 1;
        break;
      }
      const char* const closing = unclosed ? end : p - 1;
      const char* const after = CellEnd(p, end, separator_);
      if (from == kMaxRecordBytes && after == p) {
        cells_.emplace_back(content, static_cast<std::size_t>(closing - content));
      } else {
        if (from == kMaxRecordBytes) from = rebuiltSize_;
        if (!Rebuild(segment, closing) || !Rebuild(p, after)) return overlong();
        cells_.emplace_back(rebuilt_.get() + from, rebuiltSize_ - from);
      }
      p = after;
    } else {
      const char* const cellEnd = CellEnd(p, end, separator_);
      cells_.emplace_back(p, static_cast<std::size_t>(cellEnd - p));
      p = cellEnd;
    }
    if (p == end && !atEnd) return cut();
    if (static_cast<std::size_t>(p - start) > kMaxRecordBytes) return overlong();
    if (p == end || *p != separator_) break;
    ++p;
  }

  // The record ends at `p`: a line end, or the end of the input.
  if (quoted) line_ += LineEnds(start, p);
  const bool replaced = replacedAt && replacedAt < p;
  records_.Record({cells_, line, replaced, unclosed, {}, std::string_view(start, static_cast<std::size_t>(p - start))});
  if (p == end) return p;
  ++line_;
  afterCr_ = *p == '\r';
  return p + 1;
}

bool CsvReader::Rebuild(const char* begin, const char* end) {
  const auto size = static_cast<std::size_t>(end - begin);
  if (size == 0) return true;
  if (rebuiltSize_ + size > kMaxRecordBytes) return false;
  if (rebuiltSize_ + size > rebuiltRoom_) {
    const std::size_t room = std::min(kMaxRecordBytes, std::max({rebuiltSize_ + size, 2 * rebuiltRoom_, std::size_t{256}}));
    std::unique_ptr<char[]> bigger(new char[room]);
    const char* const old = rebuilt_.get();
    if (rebuiltSize_ > 0) std::memcpy(bigger.get(), old, rebuiltSize_);
    // The record's cells rebuilt so far move with their text.
    for (std::string_view& cell : cells_)
      if (old && cell.data() >= old && cell.data() <= old + rebuiltSize_)
        cell = std::string_view(bigger.get() + (cell.data() - old), cell.size());
    rebuilt_ = std::move(bigger);
    rebuiltRoom_ = room;
  }
  std::memcpy(rebuilt_.get() + rebuiltSize_, begin, size);
  rebuiltSize_ += size;
  return true;
}

void CsvReader::Overlong(long line) {
  overlong_ = true;
  records_.Overlong(line);
}
