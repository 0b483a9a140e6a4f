#include "tests/batch/reference/cell_amount_reference.h"

#include <regex>
#include <string>

#include "amount_text/amount_text.h"

namespace {

// Full-width forms: EF BC and the ASCII byte plus 0x60. Each byte listed
// apart, so that no range of the expression spans bytes above 0x7F.
std::string FullWidth(char ascii) { return std::string("\xEF\xBC") + static_cast<char>(ascii + 0x60); }
std::string AnyOf(const std::string& characters, bool fullWidth) {
  std::string any = "(?:";
  for (char c : characters) {
    if (any.size() > 3) any += '|';
    any += fullWidth ? FullWidth(c) : c == '.' || c == '+' ? std::string("\\") + c : std::string(1, c);
  }
  return any + ")";
}

// The expression of every cell accepted but the blank ones, in one width of the figure.
std::string Dressed(bool fullWidth) {
  const std::string blank = "(?:[\\t-\\r ]|\xC2\xA0|\xE3\x80\x80)";
  const std::string mark = "(?:\xEF\xBF\xA5|\xC2\xA5|RMB)";
  const std::string yuan = "\xE5\x85\x83";
  const std::string digit = AnyOf("0123456789", fullWidth), first = AnyOf("123456789", fullWidth);
  const std::string point = AnyOf(".", fullWidth), comma = AnyOf(",", fullWidth), sign = AnyOf("+-", fullWidth);
  // The figure without its sign: grouped thousands, or digits, then a point
  // and decimals; or a point and decimals. An exponent only in ASCII.
  std::string figure = "(?:(?:" + first + digit + "{0,2}(?:" + comma + digit + digit + digit + ")+|" + digit + "+)(?:" +
                       point + digit + "*)?|" + point + digit + "+)";
  if (!fullWidth) figure += "(?:[eE][+-]?[0-9]+)?";
  const std::string afterMark = mark + blank + "*";
  const std::string unsignedForm = "(?:" + afterMark + ")?" + figure + "(?:" + blank + "*" + yuan + ")?";
  const std::string signedForm = "(?:" + sign + "(?:" + afterMark + ")?|" + afterMark + "(?:" + sign + ")?)?" + figure +
                                 "(?:" + blank + "*" + yuan + ")?";
  return blank + "*(?:" + signedForm + "|\\(" + blank + "*" + unsignedForm + blank + "*\\))" + blank + "*";
}

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

bool ReferenceCellAmount(std::string_view cell, double& value) {
  bool blank = true;
  for (char c : cell) blank = blank && IsAsciiBlank(c);
  if (blank) {
    value = 0;
    return true;
  }
  static const std::regex ascii(Dressed(false)), wide(Dressed(true));
  if (!std::regex_match(cell.begin(), cell.end(), ascii) && !std::regex_match(cell.begin(), cell.end(), wide))
    return false;
  // The figure is the run from the first digit or point; a minus before it,
  // or a parenthesis, makes it negative.
  std::string plain;
  bool negative = false, inFigure = false;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    char c = cell[i];
    std::size_t length = 1;
    if (cell.substr(i, 2) == "\xEF\xBC" && i + 2 < cell.size()) {
      c = static_cast<char>(static_cast<unsigned char>(cell[i + 2]) - 0x60);
      length = 3;
    }
    const bool figureByte = (c >= '0' && c <= '9') || c == '.' || c == ',' ||
                            (inFigure && (c == 'e' || c == 'E' || c == '+' || c == '-'));
    if (!inFigure && figureByte) inFigure = true;
    if (inFigure && !figureByte) break;
    if (inFigure) plain += c;
    if (!inFigure && (c == '-' || c == '(')) negative = true;
    i += length - 1;
  }
  for (std::size_t comma; (comma = plain.find(',')) != std::string::npos;) plain.erase(comma, 1);
  value = ParseAmount((negative ? "-" : "") + plain);
  return true;
}
