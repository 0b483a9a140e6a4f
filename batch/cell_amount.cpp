#include "batch/cell_amount.h"

#include <string>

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

// ReadCellFigure for a cell that is not a plain figure; kept apart so that
// the plain figure's step is inlined where cells are read.
[[gnu::noinline]] bool ReadOtherFigure(std::string_view cell, double& value) {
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

// ------------------------------------------- the dress of a figure (see the header)

constexpr std::string_view kNoBreakSpace = "\u00A0", kIdeographicSpace = "\u3000";
constexpr std::string_view kMarks[] = {"\uFFE5", "\u00A5", "RMB"};  // ￥, ¥
constexpr std::string_view kYuan = "\u5143";                          // 元
// The full-width forms of ASCII's '!' to '~' are U+FF01 to U+FF5E, in UTF-8
// EF BC 81 to EF BD 9E: those of '+' to '9' (signs, comma, point, digits)
// all begin EF BC, their last byte the ASCII byte plus 0x60.
constexpr char kFullWidthLead[] = "\xEF\xBC";
constexpr unsigned kFullWidthOffset = 0x60;

// The length of the blank that begins `text`, or 0.
std::size_t BlankAtStart(std::string_view text) {
  if (text.empty()) return 0;
  if (IsBlank(text.front())) return 1;
  if (text.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  return text.starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

// The length of the blank that ends `text`, or 0.
std::size_t BlankAtEnd(std::string_view text) {
  if (text.empty()) return 0;
  if (IsBlank(text.back())) return 1;
  if (text.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
  return text.ends_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

void TrimStart(std::string_view& text) {
  while (const std::size_t n = BlankAtStart(text)) text.remove_prefix(n);
}

void TrimEnd(std::string_view& text) {
  while (const std::size_t n = BlankAtEnd(text)) text.remove_suffix(n);
}

// The ASCII byte of the full-width sign, digit, point or comma that begins
// `text`, or 0.
char FullWidthAt(std::string_view text) {
  if (text.size() < 3 || !text.starts_with(kFullWidthLead)) return 0;
  const unsigned ascii = static_cast<unsigned char>(text[2]) - kFullWidthOffset;
  return ascii >= '+' && ascii <= '9' && ascii != '/' ? static_cast<char>(ascii) : 0;
}

struct Sign {
  bool given = false;
  bool negative = false;
  bool fullWidth = false;
};

// Takes the sign that begins `text`, if any, into `sign`.
void TakeSign(std::string_view& text, Sign& sign) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    sign = {true, text.front() == '-', false};
    text.remove_prefix(1);
    return;
  }
  const char wide = FullWidthAt(text);
  if (wide != '+' && wide != '-') return;
  sign = {true, wide == '-', true};
  text.remove_prefix(3);
}

// Takes the currency mark that begins `text`, if any.
bool TakeMark(std::string_view& text) {
  for (std::string_view mark : kMarks) {
    if (!text.starts_with(mark)) continue;
    text.remove_prefix(mark.size());
    return true;
  }
  return false;
}

// `text`, a figure wholly in full-width forms without its sign, in ASCII; false
// for any other character.
bool FullWidthFigure(std::string_view text, std::string& ascii) {
  for (; !text.empty(); text.remove_prefix(3)) {
    const char c = FullWidthAt(text);
    if (c != '.' && c != ',' && !IsDigit(c)) return false;
    ascii += c;
  }
  return true;
}

// ReadCellAmount for a cell that ReadCellFigure refuses: rarely a cell at
// all, so out of the way of those it reads.
[[gnu::noinline]] bool ReadDressedFigure(std::string_view text, double& value) {
  TrimStart(text);
  TrimEnd(text);
  const bool accounting = text.size() >= 2 && text.front() == '(' && text.back() == ')';
  if (accounting) {
    text = text.substr(1, text.size() - 2);
    TrimStart(text);
    TrimEnd(text);
  }
  if (text.ends_with(kYuan)) {
    text.remove_suffix(kYuan.size());
    TrimEnd(text);
  }
  Sign sign;
  TakeSign(text, sign);
  if (TakeMark(text)) {
    TrimStart(text);
    if (!sign.given) TakeSign(text, sign);
  }
  if (accounting && sign.given) return false;
  // What is left is the figure alone, in one width.
  std::string ascii;
  const bool fullWidth = !text.empty() && static_cast<unsigned char>(text.front()) >= 0x80;
  if (fullWidth) {
    if (!FullWidthFigure(text, ascii)) return false;
    text = ascii;
  }
  if (sign.given && sign.fullWidth != fullWidth) return false;
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return false;  // no figure, or a second sign
  double magnitude;
  if (!ReadCellFigure(text, magnitude)) return false;
  // As ReadAmount gives a figure its sign: a zero keeps it too.
  value = accounting || sign.negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ReadCellFigure(std::string_view cell, double& value) {
  // Most cells of a list: digits and a point.
  return ReadPlainFigure(cell, value) || ReadOtherFigure(cell, value);
}

bool ReadCellAmount(std::string_view cell, double& value) {
  return ReadCellFigure(cell, value) || ReadDressedFigure(cell, value);
}
