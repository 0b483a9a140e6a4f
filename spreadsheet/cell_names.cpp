/*
 * Turns column numbers counted from 0 into letters, and reads cell references back by splitting
 * them into letters and a row number, each checked against the sheet's limits.
 */
#include "spreadsheet/cell_names.h"

#include "spreadsheet/ascii.h"
#include "spreadsheet/sheet_limits.h"

std::string ColumnLetters(std::size_t column) {
  std::string letters;
  // No letter stands for zero, so each step takes 1 off first: column 27 starts at n = 28, gives
  // B, then n = 1 gives A, making "AB".
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('A' + (n - 1) % 26));
  return letters;
}

bool ReadRowNumber(std::string_view digits, long& row) {
  if (digits.empty() || digits.front() == '0') return false;
  long number = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return false;
    number = number * 10 + (c - '0');
    // Checked after each digit, so a long run of digits stops here before number can overflow.
    if (number > kSheetRows) return false;
  }
  row = number;
  return true;
}

bool ReadCellReference(std::string_view reference, std::size_t& column, long& row) {
  std::size_t at = 0, letters = 0;
  for (; at < reference.size() && at < 3 && LowerAscii(reference[at]) >= 'a' && LowerAscii(reference[at]) <= 'z'; ++at)
    letters = letters * 26 + static_cast<std::size_t>(LowerAscii(reference[at]) - 'a' + 1);
  // The row is written only when everything else has passed, so a false return leaves both outputs
  // untouched.
  if (at == 0 || letters > kSheetColumns || !ReadRowNumber(reference.substr(at), row)) return false;
  column = letters - 1;
  return true;
}
