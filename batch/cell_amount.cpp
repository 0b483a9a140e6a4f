#include "batch/cell_amount.h"

#include <cstddef>

#include "amount_text/amount_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view cell) {
  std::size_t begin = 0, end = cell.size();
  while (begin < end && IsBlank(cell[begin])) ++begin;
  while (end > begin && IsBlank(cell[end - 1])) --end;
  return cell.substr(begin, end - begin);
}

// The length of the integer digits at the start of `text`, checking the
// grouping; 0 with `ok` false when a separator is misplaced. `grouped` tells
// whether any separator was seen.
std::size_t IntegerPart(std::string_view text, bool& ok, bool& grouped) {
  ok = true;
  grouped = false;
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t firstGroup = i;
  while (i < text.size() && text[i] == ',') {
    // A separator needs one to three digits before it, exactly three after it.
    if (firstGroup == 0 || firstGroup > 3 || i + 4 > text.size() || !IsDigit(text[i + 1]) ||
        !IsDigit(text[i + 2]) || !IsDigit(text[i + 3]) || (i + 4 < text.size() && IsDigit(text[i + 4]))) {
      ok = false;
      return 0;
    }
    grouped = true;
    i += 4;
  }
  return i;
}

}  // namespace

bool ReadCellAmount(std::string_view cell, double& value, std::string& scratch) {
  const std::string_view text = Trimmed(cell);
  if (text.empty()) {
    value = 0;
    return true;
  }
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') ++i;

  bool ok = false, grouped = false;
  const std::size_t integerLength = IntegerPart(text.substr(i), ok, grouped);
  if (!ok) return false;
  i += integerLength;
  std::size_t digits = integerLength;  // separators are not digits, but any group holds some
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    digits += i - start;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start) return false;
  }
  if (i != text.size()) return false;

  if (!grouped) {
    value = ParseAmount(text);
    return true;
  }
  scratch.clear();
  for (char c : text)
    if (c != ',') scratch.push_back(c);
  value = ParseAmount(scratch);
  return true;
}
