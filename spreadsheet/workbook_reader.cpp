#include "spreadsheet/workbook_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "spreadsheet/ascii.h"
#include "spreadsheet/cell_names.h"
#include "spreadsheet/row_text.h"
#include "spreadsheet/sheet_cells.h"
#include "spreadsheet/sheet_limits.h"
#include "spreadsheet/sheet_rows.h"
#include "spreadsheet/utf8.h"
#include "spreadsheet/xml_stream.h"

namespace {

// As long a row as the CSV reader takes, for the same reason: memory.
constexpr std::size_t kMaxRowText = kMaxRowBytes;

// Whether `name` is `what`: compared a character at a time, which for the
// sheet's names of one to three letters is quicker than a call to memcmp.
template <std::size_t N>
bool Is(std::string_view name, const char (&what)[N]) {
  if (name.size() != N - 1) return false;
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (name[i] != what[i]) return false;
  return true;
}

template <std::size_t N>
std::string_view Attribute(const std::vector<XmlAttribute>& attributes, const char (&name)[N]) {
  for (const XmlAttribute& a : attributes)
    if (Is(a.name, name)) return a.value;
  return {};
}

bool EndsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }

// A relationship's target as a part name: relative to the folder of the part
// it belongs to, or from the package's root when it begins with '/'.
std::string ResolvePart(std::string_view sourcePart, std::string_view target) {
  std::vector<std::string> segments;
  if (!target.starts_with('/')) {
    std::string_view folder = sourcePart.substr(0, sourcePart.rfind('/') + 1);
    while (!folder.empty()) {
      const std::size_t slash = folder.find('/');
      segments.emplace_back(folder.substr(0, slash));
      folder.remove_prefix(slash + 1);
    }
  }
  while (!target.empty()) {
    const std::size_t slash = target.find('/');
    const std::string_view segment = target.substr(0, slash);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.emplace_back(segment);
    }
    if (slash == std::string_view::npos) break;
    target.remove_prefix(slash + 1);
  }
  std::string part;
  for (const std::string& s : segments) part += (part.empty() ? "" : "/") + s;
  return part;
}

std::string RelationshipsOf(std::string_view part) {
  const std::size_t slash = part.rfind('/') + 1;  // 0 when there is none
  return std::string(part.substr(0, slash)) + "_rels/" + std::string(part.substr(slash)) + ".rels";
}

// Decodes the _xHHHH_ escapes by which a workbook writes characters that XML
// cannot hold (_x000D_ for a carriage return); _x005F_ escapes the '_'.
void DecodeEscapes(std::string& text) {
  if (text.find("_x") == std::string::npos) return;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = 0;
    bool escape = i + 7 <= text.size() && text.compare(i, 2, "_x") == 0 && text[i + 6] == '_';
    for (std::size_t k = i + 2; escape && k < i + 6; ++k) {
      const char d = text[k];
      const int v = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
      escape = v >= 0;
      c = c * 16 + static_cast<char32_t>(v);
    }
    if (!escape || (c >= 0xD800 && c < 0xE000)) {
      out += text[i];
      continue;
    }
    char bytes[4];
    out.append(bytes, PutUtf8(c, bytes));
    i += 6;
  }
  text = std::move(out);
}

struct Relationship {
  std::string id, type, target;
};

class RelationshipsPart final : public XmlHandler {
 public:
  void Start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
    if (!Is(name, "Relationship")) return;
    list.push_back({std::string(Attribute(attributes, "Id")), std::string(Attribute(attributes, "Type")),
                    std::string(Attribute(attributes, "Target"))});
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
  // The first relationship whose type ends in `type` ("/worksheet"), or by `id`.
  const Relationship* OfType(std::string_view type) const {
    for (const Relationship& r : list)
      if (EndsWith(r.type, type)) return &r;
    return nullptr;
  }
  const Relationship* WithId(std::string_view id) const {
    for (const Relationship& r : list)
      if (r.id == id) return &r;
    return nullptr;
  }
  std::vector<Relationship> list;
};

class WorkbookPart final : public XmlHandler {
 public:
  void Start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
    if (Is(name, "sheet")) {
      const std::string_view state = Attribute(attributes, "state");
      sheets.push_back({std::string(Attribute(attributes, "name")), std::string(Attribute(attributes, "id")),
                        state == "hidden" || state == "veryHidden"});
    } else if (Is(name, "workbookPr")) {
      const std::string_view value = Attribute(attributes, "date1904");
      date1904 = value == "1" || value == "true";
    }
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
  struct Sheet {
    std::string name, relationship;
    bool hidden;
  };
  std::vector<Sheet> sheets;  // in the workbook's order
  bool date1904 = false;
};

class StylesPart final : public XmlHandler {
 public:
  void Start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
    if (Is(name, "numFmt")) {
      codes[ReadInt(Attribute(attributes, "numFmtId"))] = std::string(Attribute(attributes, "formatCode"));
    } else if (Is(name, "cellXfs")) {
      inCellFormats_ = true;
    } else if (Is(name, "xf") && inCellFormats_) {
      formats_.push_back(ReadInt(Attribute(attributes, "numFmtId")));
    }
  }
  void End(std::string_view name) override {
    if (Is(name, "cellXfs")) inCellFormats_ = false;
  }
  void Text(std::string_view) override {}
  // Whether each cell style (the cells' s="n") shows numbers as dates.
  std::vector<bool> DateStyles() const {
    std::vector<bool> dates;
    for (int id : formats_) {
      const auto code = codes.find(id);
      dates.push_back(IsDateFormat(id, code == codes.end() ? std::string_view() : std::string_view(code->second)));
    }
    return dates;
  }

 private:
  static int ReadInt(std::string_view text) {
    int value = 0;
    for (char c : text) {
      if (c < '0' || c > '9' || value > 100000) return -1;
      value = value * 10 + (c - '0');
    }
    return value;
  }
  std::map<int, std::string> codes;
  std::vector<int> formats_;
  bool inCellFormats_ = false;
};

// The text of a string item (<si> or <is>): its <t> elements, those of
// phonetic guides (<rPh>) left out.
class StringText {
 public:
  void Start(std::string_view name) {
    if (Is(name, "t") && phonetic_ == 0) taking_ = true;
    if (Is(name, "rPh")) ++phonetic_;
  }
  void End(std::string_view name) {
    if (Is(name, "t")) taking_ = false;
    if (Is(name, "rPh") && phonetic_ > 0) --phonetic_;
  }
  void Text(std::string_view text, std::string& out) const {
    if (taking_) out += text;
  }

 private:
  bool taking_ = false;
  int phonetic_ = 0;
};

class SharedStringsPart final : public XmlHandler {
 public:
  void Start(std::string_view name, const std::vector<XmlAttribute>&) override {
    if (Is(name, "si")) inItem_ = true, item_.clear();
    if (inItem_) text_.Start(name);
  }
  void End(std::string_view name) override {
    if (inItem_) text_.End(name);
    if (!Is(name, "si")) return;
    inItem_ = false;
    DecodeEscapes(item_);
    all.append(item_);
    ends.push_back(all.size());
  }
  void Text(std::string_view text) override {
    if (inItem_) text_.Text(text, item_);
  }
  std::string_view At(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends[index - 1];
    return std::string_view(all).substr(begin, ends[index] - begin);
  }
  std::string all;                // every string, one after the other
  std::vector<std::size_t> ends;  // where each ends in `all`

 private:
  std::string item_;
  StringText text_;
  bool inItem_ = false;
};

class SheetPart final : public XmlHandler {
 public:
  // With a `chooser`, the sheet `offered` is offered to it at its header row
  // (its first with a cell that is not blank), and its rows are handed on
  // from there only once it is taken (the blank rows before it left out).
  SheetPart(RowSink& records, const SharedStringsPart& strings, std::vector<bool> dateStyles, bool date1904,
            SheetChooser* chooser = nullptr, SheetOffered offered = {})
      : records_(records), strings_(strings), dateStyles_(std::move(dateStyles)), date1904_(date1904),
        chooser_(chooser), offered_(offered) {
    wanted = chooser == nullptr;
  }

  void Start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
    if (stopped) return;
    // The data in the data, a row in a row and a cell outside a row or in
    // another are damage no spreadsheet writes: what they hold is no row of
    // the list.
    if (Is(name, "sheetData")) {
      if (inData_) return FailSheet(WorkbookFault::DataInData);
      inData_ = !dataSeen_;
      dataSeen_ = true;
    } else if (!inData_) {
    } else if (Is(name, "row")) {
      if (inRow_) return Fail(WorkbookFault::RowInRow);
      StartRow(Attribute(attributes, "r"));
    } else if (Is(name, "c")) {
      if (!inRow_) return FailSheet(WorkbookFault::CellOutsideRow);
      if (inCell_) return Fail(WorkbookFault::CellInCell);
      StartCell(Attribute(attributes, "r"), Attribute(attributes, "t"), Attribute(attributes, "s"));
    } else if (inCell_) {
      if (Is(name, "v")) inValue_ = true, hasValue_ = true;
      else if (Is(name, "f")) hasFormula_ = true;
      else if (Is(name, "is")) inInline_ = true, hasValue_ = true;
      if (inInline_) inlineText_.Start(name);
    }
  }
  void End(std::string_view name) override {
    if (stopped || !inData_) return;
    if (Is(name, "sheetData")) {
      inData_ = false;  // what follows the rows is read only for the archive's check of the part
    } else if (Is(name, "row")) {
      if (inRow_) EndRow();
    } else if (Is(name, "c")) {
      EndCell(value_);
    } else if (Is(name, "v")) {
      inValue_ = false;
    } else if (inInline_) {
      inlineText_.End(name);
      if (Is(name, "is")) inInline_ = false;
    }
  }
  void Text(std::string_view text) override {
    if (stopped) return;
    if (inValue_) value_ += text;
    else if (inInline_) inlineText_.Text(text, value_);
    if (value_.size() > kMaxRowText) Overlong();
  }
  // Rows of the common shape, read at once, between rows of the sheet's data;
  // the same steps as their events would take.
  std::size_t Scan(std::string_view text) override {
    std::size_t taken = 0;
    while (!stopped && inData_ && !inRow_) {
      std::size_t start = taken;
      while (start < text.size() && (text[start] == ' ' || text[start] == '\n' || text[start] == '\r' || text[start] == '\t'))
        ++start;
      const std::size_t n = ScanRow(text.substr(start), scanned_);
      if (n == 0) break;
      taken = start + n;
      StartRow(scanned_.number);
      for (const ScannedCell& cell : scanned_.cells) {
        if (stopped) break;
        StartCell(cell.reference, cell.type, cell.style);
        if (stopped) break;
        hasValue_ = cell.hasValue, hasFormula_ = cell.hasFormula;
        if (cell.value.size() > kMaxRowText) Overlong();
        else EndCell(cell.value);
      }
      if (!stopped) EndRow();
    }
    return taken;
  }

  // The sheet's end, without a header row: offered to the chooser as one
  // with none.
  void EndOfSheet() {
    if (!wanted && !declined) Decide(nullptr);
  }

  bool stopped = false;    // reading ends, on a fault or an overlong row
  bool wanted = true;      // its rows are the ones wanted (always, without a chooser)
  bool declined = false;   // the chooser passed it by (its reading stopped at its header row)
  WorkbookProblem problem;  // why reading ended, when it did so on a fault (the sheet's name left to the reader)

 private:
  enum class Type { Number, Shared, Inline, String, Boolean, Error, Date };
  struct Cell {
    std::size_t column;
    std::size_t begin, end;  // in text_
    SheetValue value;
  };

  static Type TypeOf(std::string_view type) {
    if (type.size() == 1) {
      switch (type[0]) {
        case 's': return Type::Shared;
        case 'b': return Type::Boolean;
        case 'e': return Type::Error;
        case 'd': return Type::Date;
        default: return Type::Number;
      }
    }
    return Is(type, "inlineStr") ? Type::Inline : Is(type, "str") ? Type::String : Type::Number;
  }
  // The column of a reference of one or two capital letters followed by
  // the row's own number ("D2" in row 2): most of a sheet's, read without
  // reading the number again. False for any other, which ReadCellReference
  // reads.
  bool ColumnInRow(std::string_view reference, std::size_t& column) const {
    const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    const char* const text = reference.data();
    const std::size_t letters = letter(text[0]) ? 1 + (reference.size() > 1 && letter(text[1])) : 0;
    const std::size_t digits = rowDigitCount_;
    if (letters == 0 || reference.size() - letters != digits) return false;
    // The one to seven digits compared as two words of four (overlapping) or
    // byte by byte below four.
    const char* const number = text + letters;
    const auto word = [](const char* at) {
      std::uint32_t w;
      std::memcpy(&w, at, 4);
      return w;
    };
    if (digits >= 4) {
      if (word(number) != word(rowDigits_) || word(number + digits - 4) != word(rowDigits_ + digits - 4)) return false;
    } else {
      for (std::size_t i = 0; i < digits; ++i)
        if (number[i] != rowDigits_[i]) return false;
    }
    column = letters == 1 ? std::size_t(reference[0] - 'A') : std::size_t(reference[0] - 'A' + 1) * 26 + std::size_t(reference[1] - 'A');
    return true;
  }
  // A fault of the row being read, at its text `value` where there is one.
  void Fail(WorkbookFault fault, std::string_view value = {}) {
    problem.fault = fault;
    problem.row = row_;
    problem.value = value;
    stopped = true;
  }
  // A fault of the sheet as a whole, not of a row.
  void FailSheet(WorkbookFault fault) {
    problem.fault = fault;
    stopped = true;
  }
  void Overlong() {
    // A header row too long to offer cannot be told from a list's: reported
    // as the list's would be.
    wanted = true;
    records_.Overlong(row_);
    stopped = true;
  }
  void Decide(const CellRow* header) {
    wanted = chooser_->Takes(offered_, header);
    declined = !wanted;
    if (declined) stopped = true;
  }
  void StartRow(std::string_view number) {
    long row = row_ + 1;
    if (!number.empty()) {
      if (!ReadRowNumber(number, row)) return Fail(WorkbookFault::NotARowNumber, number);
    } else if (row > kSheetRows) {
      // Rows that do not say their number are counted: no spreadsheet writes
      // more than a worksheet holds, and a few megabytes of them could
      // otherwise inflate to a list of tens of millions of rows.
      return FailSheet(WorkbookFault::TooManyRows);
    }
    row_ = row;
    rowDigitCount_ = static_cast<std::size_t>(std::to_chars(rowDigits_, rowDigits_ + sizeof rowDigits_, row).ptr - rowDigits_);
    inRow_ = true;
    nextColumn_ = 0;
    cells_.clear();
    text_.clear();
    laidOut_ = 0;
    separators_ = 0;
  }
  void StartCell(std::string_view reference, std::string_view type, std::string_view style) {
    inCell_ = true;
    hasValue_ = hasFormula_ = inValue_ = inInline_ = false;
    value_.clear();
    inlineText_ = StringText();
    column_ = nextColumn_;
    if (!reference.empty() && !ColumnInRow(reference, column_)) {
      long row;
      if (!ReadCellReference(reference, column_, row)) return Fail(WorkbookFault::NotACell, reference);
    }
    if (column_ >= kSheetColumns) return Fail(WorkbookFault::BeyondLastColumn);
    nextColumn_ = column_ + 1;
    type_ = TypeOf(type);
    std::size_t index = 0;
    for (char c : style) index = c >= '0' && c <= '9' && index < dateStyles_.size() ? index * 10 + std::size_t(c - '0') : dateStyles_.size();
    dateStyle_ = !style.empty() && index < dateStyles_.size() && dateStyles_[index];
  }
  // The cell's end, its <v> or inline text `value` (value_, or the text a
  // scanned row holds).
  void EndCell(std::string_view value) {
    inCell_ = false;
    SheetValue kind = SheetValue::Text;
    if (!hasValue_ && !hasFormula_) return;  // a formatted cell with nothing in it
    LayOut(column_);
    const std::size_t begin = text_.size();
    // A formula whose value was never saved: none at all, or an empty one
    // (as openpyxl writes every formula), but for a string's, which may be
    // empty.
    if (!hasValue_ || (hasFormula_ && value.empty() && type_ != Type::Inline && type_ != Type::String)) {
      kind = SheetValue::NoValue;
    } else if (type_ == Type::Shared) {
      double index;
      if (!ReadStoredNumber(value, index) || !(index >= 0 && index < double(strings_.ends.size())) ||
          index != static_cast<double>(static_cast<std::size_t>(index)))
        return Fail(WorkbookFault::NoSharedString, value);
      text_ += strings_.At(static_cast<std::size_t>(index));
    } else if (type_ == Type::Inline || type_ == Type::String) {
      if (value.find("_x") == std::string_view::npos) {
        text_ += value;  // no escape to decode: most strings
      } else {
        scratch_.assign(value);
        DecodeEscapes(scratch_);
        text_ += scratch_;
      }
    } else if (type_ == Type::Boolean) {
      text_ += value == "1" || value == "true" ? "TRUE" : "FALSE";
    } else if (type_ == Type::Error) {
      kind = SheetValue::Error;
      text_ += value;
    } else if (type_ == Type::Date) {
      kind = SheetValue::Date;
      text_ += value;
    } else if (!dateStyle_ && StoredIsGeneral(value)) {
      text_ += value;  // most amounts: "8000", "1200.5"
    } else if (!dateStyle_ && RoundedGeneralText(value, scratch_)) {
      text_ += scratch_;  // most binary tails: "537.5599999999999"
    } else {
      double number;
      if (ReadStoredNumber(value, number)) {
        if (dateStyle_ && DateText(number, date1904_, scratch_)) kind = SheetValue::Date;
        else GeneralText(number, scratch_);
        text_ += scratch_;
      } else if (IsStoredNumberText(value)) {
        // Beyond a double (openpyxl writes the largest as
        // 1.797693134862316e+308): its text as stored, which a pay item
        // refuses as too large, as in a CSV list.
        text_ += value;
      } else {
        return Fail(WorkbookFault::NotAStoredNumber, value);
      }
    }
    if (text_.size() - separators_ > kMaxRowText) return Overlong();
    cells_.push_back({column_, begin, text_.size(), kind});
  }
  // The row's texts are laid out as a CSV record's are, one comma between
  // each column and the next, empty columns empty: so the writer copies a
  // row of plain cells at once, and a NUL is looked for in one search. A
  // cell before one already laid out (a sheet may name its columns in any
  // order) goes at the end, and the row is read cell by cell.
  void LayOut(std::size_t column) {
    if (laidOut_ == kOutOfOrder) return;
    if (column < laidOut_) {
      laidOut_ = kOutOfOrder;
      return;
    }
    const std::size_t commas = column - laidOut_ + (laidOut_ > 0);
    text_.append(commas, ',');
    separators_ += commas;
    laidOut_ = column + 1;
  }
  void EndRow() {
    inRow_ = false;
    if (cells_.empty()) return;
    std::size_t width = 0;
    for (const Cell& c : cells_) width = std::max(width, c.column + 1);
    values_.assign(width, SheetValue::Text);
    for (const Cell& c : cells_) values_[c.column] = c.value;
    std::string_view text;
    if (laidOut_ == kOutOfOrder) {
      views_.assign(width, std::string_view(text_.data(), 0));  // empty, but pointing somewhere, as a CSV cell does
      for (const Cell& c : cells_) views_[c.column] = std::string_view(text_.data() + c.begin, c.end - c.begin);
    } else {
      // An empty column's place is just after the comma before it.
      views_.resize(width);
      std::size_t at = 0;
      auto cell = cells_.begin();
      for (std::size_t column = 0; column < width; ++column) {
        if (cell != cells_.end() && cell->column == column) {
          views_[column] = std::string_view(text_.data() + cell->begin, cell->end - cell->begin);
          at = cell->end + 1;
          ++cell;
        } else {
          views_[column] = std::string_view(text_.data() + at, 0);
          at += 1;
        }
      }
      text = text_;
    }
    const CellRow row{views_, row_, false, false, values_, text};
    cells_.clear();
    if (!wanted) {
      bool blank = true;
      for (std::string_view cell : views_) blank = blank && IsAllBlank(cell);
      if (blank) return;
      Decide(&row);
      if (!wanted) return;
    }
    records_.Record(row);
  }

  RowSink& records_;
  const SharedStringsPart& strings_;
  const std::vector<bool> dateStyles_;
  const bool date1904_;
  SheetChooser* const chooser_;
  const SheetOffered offered_;
  bool dataSeen_ = false, inData_ = false, inRow_ = false, inCell_ = false, inValue_ = false, inInline_ = false;
  bool hasValue_ = false, hasFormula_ = false, dateStyle_ = false;
  long row_ = 0;
  char rowDigits_[8] = {};  // row_ as a reference writes it (at most 1048576)
  std::size_t rowDigitCount_ = 0;
  std::size_t column_ = 0, nextColumn_ = 0;
  static constexpr std::size_t kOutOfOrder = ~std::size_t{0};
  std::size_t laidOut_ = 0;     // the columns laid out in text_, or kOutOfOrder
  std::size_t separators_ = 0;  // the commas among them
  Type type_ = Type::Number;
  StringText inlineText_;
  std::string value_;    // the cell's <v> or inline text
  RowText text_;         // the row's cells' texts
  std::string scratch_;
  std::vector<Cell> cells_;
  std::vector<std::string_view> views_;
  std::vector<SheetValue> values_;
  ScannedRow scanned_;
};

// Marks `problem`, its archive's fault set, as the archive's; false, which the
// caller returns.
bool ArchiveFault(WorkbookProblem& problem) {
  problem.fault = WorkbookFault::Archive;
  return false;
}

// The parts in the order they are read, each needing what the ones before it
// found: the package's relationships (when there are any) name the workbook,
// whose relationships name its sheets, styles and shared strings.
enum class Stage { Start, Package, Workbook, Relationships, Styles, Strings, Sheet, Done };

struct Candidate {
  std::string name, part;
  bool hidden;
};

}  // namespace

struct WorkbookReader::Parts {
  explicit Parts(RandomAccessFile& file) : zip(file) {}

  ZipReader zip;
  Stage stage = Stage::Start;
  RelationshipsPart package, relationships;
  WorkbookPart workbook;
  StylesPart styles;
  SharedStringsPart strings;
  std::unique_ptr<SheetPart> sheet;
  std::string workbookPart = "xl/workbook.xml";
  // The worksheets that may be read, in the workbook's order (the one asked
  // for, or without a chooser the first), and the one read or offered.
  std::vector<Candidate> candidates;
  std::size_t next = 0;

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Candidate& c : candidates) names.push_back(c.name);
    return names;
  }

  // The part being read.
  ZipEntryData data;
  std::optional<ZipContentCheck> check;
  std::optional<XmlStream> xml;
  bool cut = false;       // no more of it is needed
  bool oversize = false;  // more came than its directory says
};

bool LooksLikeWorkbook(std::string_view bytes) { return bytes.starts_with("PK\x03\x04"); }

WorkbookReader::WorkbookReader(RowSink& records, std::string sheet, SheetChooser* chooser)
    : records_(records), wanted_(std::move(sheet)), chooser_(wanted_.empty() ? chooser : nullptr) {}
WorkbookReader::~WorkbookReader() = default;

bool WorkbookReader::Open(RandomAccessFile& file, WorkbookProblem& problem) {
  parts_ = std::make_unique<Parts>(file);
  problem = {};
  return parts_->zip.Open(problem.archive) || ArchiveFault(problem);
}

bool WorkbookReader::NextPart(const ZipEntryData*& part, WorkbookProblem& problem) {
  Parts& p = *parts_;
  problem = {};
  for (;;) {
    std::string name;
    XmlHandler* handler = nullptr;
    switch (p.stage) {
      case Stage::Start:
        p.stage = Stage::Package;
        if (p.zip.Has("_rels/.rels")) name = "_rels/.rels", handler = &p.package;
        break;
      case Stage::Package:
        if (const Relationship* r = p.package.OfType("/officeDocument")) p.workbookPart = ResolvePart("", r->target);
        p.stage = Stage::Workbook;
        name = p.workbookPart, handler = &p.workbook;
        break;
      case Stage::Workbook:
        p.stage = Stage::Relationships;
        name = RelationshipsOf(p.workbookPart), handler = &p.relationships;
        break;
      case Stage::Relationships:
        for (const WorkbookPart::Sheet& sheet : p.workbook.sheets) {
          const Relationship* r = p.relationships.WithId(sheet.relationship);
          if (r == nullptr || !EndsWith(r->type, "/worksheet")) continue;  // a chart sheet, say
          p.candidates.push_back({sheet.name, ResolvePart(p.workbookPart, r->target), sheet.hidden});
        }
        if (!wanted_.empty()) {
          // As a spreadsheet names its sheets: regardless of case.
          auto found = std::find_if(p.candidates.begin(), p.candidates.end(),
                                    [&](const Candidate& c) { return c.name == wanted_; });
          if (found == p.candidates.end())
            found = std::find_if(p.candidates.begin(), p.candidates.end(),
                                 [&](const Candidate& c) { return SameIgnoringCase(c.name, wanted_); });
          if (found == p.candidates.end()) {
            p.stage = Stage::Done;
            problem.fault = WorkbookFault::NoSuchSheet;
            problem.sheet = wanted_;
            problem.sheets = p.Names();
            return false;
          }
          p.candidates = {*found};
        } else if (chooser_ == nullptr && !p.candidates.empty()) {
          p.candidates.resize(1);
        }
        if (p.candidates.empty()) {
          p.stage = Stage::Done;
          problem.fault = WorkbookFault::NoWorksheet;
          return false;
        }
        p.stage = Stage::Styles;
        if (const Relationship* r = p.relationships.OfType("/styles"))
          name = ResolvePart(p.workbookPart, r->target), handler = &p.styles;
        break;
      case Stage::Styles:
        p.stage = Stage::Strings;
        if (const Relationship* r = p.relationships.OfType("/sharedStrings"))
          name = ResolvePart(p.workbookPart, r->target), handler = &p.strings;
        break;
      case Stage::Strings:
        p.stage = Stage::Sheet;
        name = OpenSheet(), handler = p.sheet.get();
        break;
      case Stage::Sheet:
        // A sheet passed by: the next is offered, until one is taken.
        if (p.sheet->wanted) {
          p.stage = Stage::Done;
          return false;
        }
        if (++p.next == p.candidates.size()) {
          p.stage = Stage::Done;
          problem.fault = WorkbookFault::NoSheetTaken;
          problem.sheets = p.Names();
          return false;
        }
        name = OpenSheet(), handler = p.sheet.get();
        break;
      case Stage::Done:
        return false;
    }
    if (handler == nullptr) continue;  // a part the workbook does without
    if (!p.zip.Locate(name, p.data, problem.archive)) {
      p.stage = Stage::Done;
      return ArchiveFault(problem);
    }
    p.check.emplace(p.data);
    p.xml.emplace(*handler);
    p.cut = p.oversize = false;
    part = &p.data;
    return true;
  }
}

std::string WorkbookReader::OpenSheet() {
  Parts& p = *parts_;
  const Candidate& c = p.candidates[p.next];
  sheetName_ = c.name;
  p.sheet = std::make_unique<SheetPart>(records_, p.strings, p.styles.DateStyles(), p.workbook.date1904, chooser_,
                                        SheetOffered{c.name, c.hidden});
  return c.part;
}

bool WorkbookReader::Take(std::string_view piece) {
  if (parts_->cut) return false;
  const std::size_t fits = Check(piece);
  if (fits == piece.size()) return Feed(piece);
  if (fits == 0 || Feed(piece.substr(0, fits))) Oversize();
  return false;
}

std::size_t WorkbookReader::Check(std::string_view piece) {
  if (parts_->check->Take(piece)) return piece.size();
  return piece.size() - static_cast<std::size_t>(std::min<std::uint64_t>(parts_->check->excess(), piece.size()));
}

void WorkbookReader::Oversize() { parts_->cut = parts_->oversize = true; }

bool WorkbookReader::Feed(std::string_view piece) {
  Parts& p = *parts_;
  if (p.cut) return false;
  p.cut = !p.xml->Feed(piece) || (p.sheet && p.sheet->stopped);
  return !p.cut;
}

bool WorkbookReader::EndPart(WorkbookProblem& problem) {
  Parts& p = *parts_;
  const bool stopped = p.sheet && p.sheet->stopped;
  // A part whose reading stopped early (a fault in its XML, or the sheet's
  // end of reading) is not inflated to its end, so not checked. Once the
  // sheet has stopped, what follows is not its content: a fault in the XML
  // after that place (met when a piece held more) is not reported.
  problem = {};
  bool ok = (p.cut && !p.oversize) || p.check->Finish(problem.archive) || ArchiveFault(problem);
  if (ok && !stopped && !p.xml->Finish()) {
    problem.fault = WorkbookFault::NotWellFormed;
    problem.part = p.data.name;
    problem.xml = p.xml->problem();
    ok = false;
  }
  if (ok && p.sheet && p.sheet->problem.fault != WorkbookFault::None) {
    problem = p.sheet->problem;
    problem.sheet = sheetName_;
    ok = false;
  }
  if (ok && p.sheet) p.sheet->EndOfSheet();
  if (!ok) p.stage = Stage::Done;
  return ok;
}

WorkbookProblem WorkbookReader::NotInflating() const { return ArchiveProblem(::NotInflating(parts_->data.name)); }

WorkbookProblem ArchiveProblem(ZipProblem archive) {
  WorkbookProblem problem;
  problem.fault = WorkbookFault::Archive;
  problem.archive = std::move(archive);
  return problem;
}

