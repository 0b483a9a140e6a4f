#include "batch/header_forms.h"

#include <algorithm>
#include <array>

#include "spreadsheet/ascii.h"

std::u32string CodePoints(std::string_view text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1 || i + length > text.size()) {
      points += char32_t(lead);
      ++i;
      continue;
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points += c;
    i += length;
  }
  return points;
}

std::string NormalHeader(std::string_view header) {
  header = Trimmed(header);
  std::string normal;
  for (std::size_t i = 0; i < header.size(); ++i) {
    char c = header[i];
    // U+FF01 to U+FF5E, the full-width forms of '!' to '~': EF BC 81 to EF BD 9E.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(header[i + k]); };
    if (byte(0) == 0xEF && i + 2 < header.size() && (byte(1) == 0xBC || byte(1) == 0xBD)) {
      const unsigned point = 0xFF00 + ((byte(1) & 0x03) << 6) + (byte(2) & 0x3F);
      if (point >= 0xFF01 && point <= 0xFF5E) {
        c = static_cast<char>(point - 0xFF01 + '!');
        i += 2;
      }
    } else if (byte(0) == 0xE3 && i + 2 < header.size() && byte(1) == 0x80 && byte(2) == 0x80) {
      c = ' ';  // U+3000, the ideographic space
      i += 2;
    }
    if (c == ' ' || c == '_' || c == '-' || IsBlank(c)) continue;
    normal += LowerAscii(c);
  }
  return normal;
}

std::size_t EditDistance(std::u32string_view x, std::u32string_view y, std::size_t limit) {
  const std::size_t over = limit + 1;
  if (x.size() > kMaxEditText || y.size() > kMaxEditText) return over;
  if ((x.size() > y.size() ? x.size() - y.size() : y.size() - x.size()) > limit) return over;
  // Optimal string alignment, three rows of the table (the last two and this
  // one), and in each only the cells within `limit` of the diagonal: a path
  // through any other is longer than `limit` already. Cells outside count as over.
  std::array<std::size_t, kMaxEditText + 1> before, previous, row;
  before.fill(over);
  previous.fill(over);
  for (std::size_t j = 0; j <= y.size() && j <= limit; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    row.fill(over);
    const std::size_t first = i > limit ? i - limit : 1, last = i + limit < y.size() ? i + limit : y.size();
    if (i <= limit) row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = first; j <= last; ++j) {
      std::size_t cell = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
      if (previous[j] + 1 < cell) cell = previous[j] + 1;
      if (row[j - 1] + 1 < cell) cell = row[j - 1] + 1;
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1] && before[j - 2] + 1 < cell)
        cell = before[j - 2] + 1;
      row[j] = cell < over ? cell : over;
      if (row[j] < least) least = row[j];
    }
    if (least >= over) return over;  // every path is too long already
    before = previous;
    previous = row;
  }
  return previous[y.size()] < over ? previous[y.size()] : over;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}
