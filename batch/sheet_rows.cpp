#include "batch/sheet_rows.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether `text` has `what` at `at`: a character at a time, which for the
// few characters of a tag is quicker than a call to memcmp.
bool At(std::string_view text, std::size_t at, std::string_view what) {
  if (what.size() > text.size() - at) return false;
  for (std::size_t i = 0; i < what.size(); ++i)
    if (text[at + i] != what[i]) return false;
  return true;
}
bool Same(std::string_view a, std::string_view b) { return a.size() == b.size() && At(a, 0, b); }

// A cursor over the row's text: each step reads one piece of markup, or
// fails (returns false) where the text is not of the common shape.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  std::size_t at() const { return at_; }

  void SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }
  // `markup` ("</c>") next, taken.
  bool Take(std::string_view markup) {
    if (!At(text_, at_, markup)) return false;
    at_ += markup.size();
    return true;
  }
  // The start of a tag named `name` ("<c"), followed by what ends a name.
  bool StartTag(std::string_view name) {
    const std::size_t end = at_ + name.size();
    if (end >= text_.size() || !At(text_, at_, name)) return false;
    const char c = text_[end];
    if (!IsSpace(c) && c != '>' && c != '/') return false;
    at_ = end;
    return true;
  }
  // The attributes up to the tag's end, as the XML reader reads them; each
  // wanted one (by its name without prefix) kept the first time. `empty`
  // tells whether the tag ended with "/>".
  template <std::size_t N>
  bool Attributes(const std::string_view (&names)[N], std::string_view* values[N], bool& empty) {
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size()) return false;
      if (text_[at_] == '>') return ++at_, empty = false, true;
      if (text_[at_] == '/') return Take("/>") && (empty = true);
      const std::size_t nameStart = at_;
      while (at_ < text_.size() && text_[at_] != '=' && !IsSpace(text_[at_]) && text_[at_] != '>' &&
             text_[at_] != '/')
        ++at_;
      std::string_view name = text_.substr(nameStart, at_ - nameStart);
      if (name.empty()) return false;
      SkipSpace();
      if (!Take("=")) return false;
      SkipSpace();
      if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return false;
      const char quote = text_[at_++];
      const std::size_t valueStart = at_;
      while (at_ < text_.size() && text_[at_] != quote) {
        if (text_[at_] == '&') return false;
        ++at_;
      }
      if (at_ >= text_.size()) return false;
      const std::string_view value = text_.substr(valueStart, at_ - valueStart);
      ++at_;
      const std::size_t colon = name.rfind(':');
      if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
      for (std::size_t i = 0; i < N; ++i)
        if (values[i]->data() == nullptr && Same(name, names[i])) *values[i] = value;  // non-null: its place in text_
    }
  }
  // Text up to the next '<', with no entity in it.
  bool Text(std::string_view& text) {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != '<') {
      if (text_[at_] == '&') return false;
      ++at_;
    }
    text = text_.substr(start, at_ - start);
    return at_ < text_.size();
  }
  // A whole element <name attributes>text</name> or <name attributes/>, its
  // text in `text`.
  bool Element(std::string_view open, std::string_view close, std::string_view& text) {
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
  std::string_view text_;
  std::size_t at_ = 0;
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
  Cursor in(text);
  row.number = {};
  row.cells.clear();
  bool empty;
  {
    const std::string_view names[] = {"r"};
    std::string_view* values[] = {&row.number};
    if (!in.StartTag("<row") || !in.Attributes(names, values, empty)) return 0;
  }
  if (empty) return in.at();
  for (;;) {
    in.SkipSpace();
    if (in.Take("</row>")) return in.at();
    if (!in.StartTag("<c")) return 0;
    ScannedCell& cell = row.cells.emplace_back();
    const std::string_view names[] = {"r", "t", "s"};
    std::string_view* values[] = {&cell.reference, &cell.type, &cell.style};
    if (!in.Attributes(names, values, empty)) return 0;
    if (!empty && !CellContent(in, cell)) return 0;
  }
}
