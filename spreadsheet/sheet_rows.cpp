#include "spreadsheet/sheet_rows.h"

#include <cstring>

#include "spreadsheet/ascii.h"
#include "spreadsheet/byte_search.h"

namespace {

// Whether two short names are the same, a character at a time: a sheet's
// attribute names are a letter or two, for which a call to memcmp is long.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
bool EndsName(char c) { return IsXmlSpace(c) || c == '>' || c == '/'; }

// A cursor over the row's text: each step reads one piece of markup, or
// fails (returns false) where the text is not of the common shape. A step
// over markup compares it whole (a few word compares, its length known);
// a value or a text is searched for its end sixteen bytes a step.
class Cursor {
 public:
  Cursor(const char* begin, const char* end) : begin_(begin), at_(begin), end_(end) {}
  std::size_t taken() const { return static_cast<std::size_t>(at_ - begin_); }

  void SkipSpace() {
    while (at_ != end_ && IsXmlSpace(*at_)) ++at_;
  }
  // `markup` ("</c>") next, taken.
  template <std::size_t N>
  bool Take(const char (&markup)[N]) {
    if (end_ - at_ < static_cast<std::ptrdiff_t>(N - 1) || std::memcmp(at_, markup, N - 1) != 0) return false;
    at_ += N - 1;
    return true;
  }
  // The start of a tag named `name` ("<c"), followed by what ends a name.
  template <std::size_t N>
  bool StartTag(const char (&name)[N]) {
    if (end_ - at_ <= static_cast<std::ptrdiff_t>(N - 1) || std::memcmp(at_, name, N - 1) != 0 ||
        !EndsName(at_[N - 1]))
      return false;
    at_ += N - 1;
    return true;
  }
  // The attributes up to the tag's end, as the XML reader reads them; each
  // wanted one (by its name without prefix) kept the first time. `empty`
  // tells whether the tag ended with "/>".
  template <std::size_t N>
  bool Attributes(const std::string_view (&names)[N], std::string_view* values[N], bool& empty) {
    for (;;) {
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == '>') return ++at_, empty = false, true;
      if (*at_ == '/') return Take("/>") && (empty = true);
      const char* const nameStart = at_;
      while (at_ != end_ && *at_ != '=' && !EndsName(*at_)) ++at_;
      std::string_view name(nameStart, static_cast<std::size_t>(at_ - nameStart));
      if (name.empty()) return false;
      SkipSpace();
      if (!Take("=")) return false;
      SkipSpace();
      if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) return false;
      const char quote = *at_++;
      const char* const close = FindFirstOf(at_, end_, ByteSet<2>{quote, '&'});
      if (close == end_ || *close != quote) return false;
      const std::string_view value(at_, static_cast<std::size_t>(close - at_));
      at_ = close + 1;
      for (std::size_t i = name.size(); i > 0; --i)  // without its prefix
        if (name[i - 1] == ':') {
          name.remove_prefix(i);
          break;
        }
      for (std::size_t i = 0; i < N; ++i)
        if (values[i]->data() == nullptr && Same(name, names[i])) *values[i] = value;  // non-null: its place in the text
    }
  }
  // A cell in the form spreadsheet programs write, read in a few steps:
  // <c r="B2" s="3" t="s"> (attributes named by one small letter, in double
  // quotes, one space apart) holding <v>text</v> or <is><t>text</t></is>,
  // or nothing, with no space between the tags; what the steps below would
  // read of it. False, with nothing taken, for any other form.
  bool CommonCell(ScannedCell& cell) {
    const char* p = at_;
    const char* const end = end_;
    if (end - p < 4 || p[0] != '<' || p[1] != 'c' || p[2] != ' ') return false;
    p += 3;
    for (;;) {
      if (end - p < 4 || p[0] < 'a' || p[0] > 'z' || p[1] != '=' || p[2] != '"') return false;
      const char name = p[0];
      p += 3;
      const char* const close = FindFirstOf(p, end, ByteSet<2>{'"', '&'});
      if (close == end || *close != '"') return false;
      std::string_view* const value = name == 'r' ? &cell.reference : name == 't' ? &cell.type
                                    : name == 's' ? &cell.style : nullptr;
      if (value != nullptr && value->data() == nullptr) *value = std::string_view(p, static_cast<std::size_t>(close - p));
      p = close + 1;
      if (p == end) return false;
      if (*p == ' ') {
        ++p;
      } else if (*p == '>') {
        ++p;
        break;
      } else if (*p == '/' && end - p >= 2 && p[1] == '>') {
        at_ = p + 2;
        return true;
      } else {
        return false;
      }
    }
    if (end - p >= 4 && std::memcmp(p, "</c>", 4) == 0) {
      at_ = p + 4;
      return true;
    }
    if (end - p >= 3 && std::memcmp(p, "<v>", 3) == 0) return CommonValue(p + 3, "</v></c>", cell);
    if (end - p >= 7 && std::memcmp(p, "<is><t>", 7) == 0) return CommonValue(p + 7, "</t></is></c>", cell);
    return false;
  }
  // The text at `p` of a common cell, and `close`, the markup that ends it.
  template <std::size_t N>
  bool CommonValue(const char* p, const char (&close)[N], ScannedCell& cell) {
    const char* const lt = FindFirstOf(p, end_, ByteSet<2>{'<', '&'});
    if (end_ - lt < static_cast<std::ptrdiff_t>(N - 1) || std::memcmp(lt, close, N - 1) != 0) return false;
    cell.value = std::string_view(p, static_cast<std::size_t>(lt - p));
    cell.hasValue = true;
    at_ = lt + N - 1;
    return true;
  }
  // Text up to the next '<', with no entity in it.
  bool Text(std::string_view& text) {
    const char* const lt = FindFirstOf(at_, end_, ByteSet<2>{'<', '&'});
    if (lt == end_ || *lt != '<') return false;
    text = std::string_view(at_, static_cast<std::size_t>(lt - at_));
    at_ = lt;
    return true;
  }
  // A whole element <name attributes>text</name> or <name attributes/>, its
  // text in `text`.
  template <std::size_t N, std::size_t M>
  bool Element(const char (&open)[N], const char (&close)[M], std::string_view& text) {
    if (!StartTag(open)) return false;
    const std::string_view names[] = {"-"};
    std::string_view ignored;
    std::string_view* values[] = {&ignored};
    bool empty;
    if (!Attributes(names, values, empty)) return false;
    text = {};
    return empty || (Text(text) && Take(close));
  }

 private:
  const char* begin_;
  const char* at_;
  const char* end_;
};

// A cell's content after its start tag, up to and with its end tag.
bool CellContent(Cursor& in, ScannedCell& cell) {
  for (;;) {
    in.SkipSpace();
    if (in.Take("</c>")) return true;
    std::string_view text;
    if (in.Take("<v>")) {
      if (cell.hasValue || !in.Text(cell.value) || !in.Take("</v>")) return false;
      cell.hasValue = true;
    } else if (in.Take("<is>")) {
      in.SkipSpace();
      if (cell.hasValue || !in.Element("<t", "</t>", cell.value)) return false;
      in.SkipSpace();
      if (!in.Take("</is>")) return false;
      cell.hasValue = true;
    } else if (in.Element("<f", "</f>", text)) {
      cell.hasFormula = true;
    } else {
      return false;
    }
  }
}

}  // namespace

std::size_t ScanRow(std::string_view text, ScannedRow& row) {
  Cursor in(text.data(), text.data() + text.size());
  row.number = {};
  row.cells.clear();
  bool empty;
  {
    const std::string_view names[] = {"r"};
    std::string_view* values[] = {&row.number};
    if (!in.StartTag("<row") || !in.Attributes(names, values, empty)) return 0;
  }
  if (empty) return in.taken();
  for (;;) {
    in.SkipSpace();
    if (in.Take("</row>")) return in.taken();
    ScannedCell& cell = row.cells.emplace_back();
    if (in.CommonCell(cell)) continue;
    cell = ScannedCell();
    if (!in.StartTag("<c")) return 0;
    const std::string_view names[] = {"r", "t", "s"};
    std::string_view* values[] = {&cell.reference, &cell.type, &cell.style};
    if (!in.Attributes(names, values, empty)) return 0;
    if (!empty && !CellContent(in, cell)) return 0;
  }
}
