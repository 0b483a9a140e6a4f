#include "batch/cell_amount.h"

#include "amount_text/amount_text.h"
#include "spreadsheet/ascii.h"

namespace {

// Whether the whole figure `text` ends in a d or D exponent: its last digits,
// a sign perhaps, and the letter before them.
bool HasDExponent(std::string_view text) {
  std::size_t i = text.size();
  while (i > 0 && IsDigit(text[i - 1])) --i;
  if (i > 0 && (text[i - 1] == '+' || text[i - 1] == '-')) --i;
  return i > 0 && (text[i - 1] == 'd' || text[i - 1] == 'D');
}

// ReadCellAmount for a cell that is not a plain figure; kept apart so that
// the plain figure's step is inlined where cells are read.
[[gnu::noinline]] bool ReadOtherCell(std::string_view cell, double& value) {
  if (cell.empty()) {  // the next most common cell
    value = 0;
    return true;
  }
  const char* const cellEnd = cell.data() + cell.size();
  double read;
  const char* const end = ReadAmount(cell.data(), cellEnd, read);  // also skips the blanks before
  if (end == cell.data()) {
    if (!IsAllBlank(cell)) return false;
    value = 0;
    return true;
  }
  const std::string_view figure(cell.data(), static_cast<std::size_t>(end - cell.data()));
  if (!IsAllBlank(std::string_view(end, static_cast<std::size_t>(cellEnd - end))) || HasDExponent(figure)) return false;
  value = read;
  return true;
}

}  // namespace

bool ReadCellAmount(std::string_view cell, double& value) {
  // Most cells of a list: digits and a point.
  return ReadPlainFigure(cell, value) || ReadOtherCell(cell, value);
}
