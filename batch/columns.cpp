#include "batch/columns.h"

#include "batch/blanks.h"

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool MapColumns(std::span<const std::string_view> headers, ColumnMap& map, std::string& problem) {
  map.cell.fill(kAbsent);
  map.width = headers.size();
  int chinese = 0, english = 0;
  bool nonAscii = false;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::string_view header = Trimmed(headers[i]);
    for (unsigned char c : header) nonAscii |= c >= 0x80;
    for (std::size_t c = 0; c < kInputColumns.size(); ++c) {
      const bool isLabel = header == kInputColumns[c].label;
      if (!isLabel && !EqualIgnoringCase(header, kInputColumns[c].key)) continue;
      if (map.cell[c] != kAbsent) {
        problem = "column \"" + std::string(header) + "\" appears twice (cells " +
                  std::to_string(map.cell[c] + 1) + " and " + std::to_string(i + 1) + ")";
        return false;
      }
      map.cell[c] = static_cast<int>(i);
      ++(isLabel ? chinese : english);
    }
  }
  map.chinese = chinese != english ? chinese > english : nonAscii;
  return true;
}
