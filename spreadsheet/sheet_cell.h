#pragma once
// A worksheet's cell as the workbook encoder writes it: empty, a text, a
// number, or a formula with the value it was worked out to (or none), each
// shown in one of the workbook's formats (its place in their table; 0 the
// format of a cell that names none).

#include <optional>
#include <string_view>

struct SheetCell {
  enum class Kind : unsigned char { Empty, Text, Number, Formula };

  Kind kind = Kind::Empty;
  int format = 0;
  std::string_view text = {};  // a text's, or a formula's without its '=' ("SUM(B2:B9)")
  double number = 0;           // a number's value, or a formula's saved value
  bool saved = false;          // a formula's: whether `number` is its saved value

  static SheetCell Text(std::string_view text, int format = 0) { return {Kind::Text, format, text, 0, false}; }
  // A value that is not finite is left out: a workbook holds no infinity and no NaN.
  static SheetCell Number(double value, int format = 0) { return {Kind::Number, format, {}, value, false}; }
  // A saved value that is not finite is not saved: a spreadsheet works the
  // formula out when it opens the workbook.
  static SheetCell Formula(std::string_view formula, int format, std::optional<double> saved) {
    return {Kind::Formula, format, formula, saved.value_or(0), saved.has_value()};
  }
};
