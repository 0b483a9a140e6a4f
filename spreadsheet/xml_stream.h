#pragma once
// A small streaming reader of the XML a workbook's parts are written in:
// elements, their attributes and the text between them, taken in pieces of
// any size, so that a sheet of any length is read in a fixed amount of memory
// (a tag, or a run of text, is kept whole only while it is cut by a piece's
// end). Names are handed on without their namespace prefix ("x:row" is
// "row"), which is how the parts' vocabulary is matched; the five predefined
// entities and character references are decoded. Comments, processing
// instructions and CDATA sections are read (CDATA as text); a document type
// declaration is refused, since a workbook has none and its entities could
// make a few bytes into gigabytes. An end tag must name the element it ends,
// prefix and all. However a document is cut into pieces, the reader hands on
// the same events (the text perhaps in other pieces) and finds the same fault
// in the same words.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Why a document is not well-formed, as far as the reader checks.
enum class XmlFault : std::uint8_t {
  None,
  EndsInMarkup,            // the document ends inside markup or an entity
  EndsInElement,           // it ends inside the element `name`
  MarkupTooLong,           // markup longer than 1 MiB
  DocumentType,            // a document type declaration, which no workbook has
  EndTagWithoutName,
  EndTagWithoutStart,
  EndTagMismatch,          // the end tag `name` does not end the element `start`
  TagWithoutName,
  SlashInTag,              // a '/' inside a tag, not before its '>'
  TooDeep,                 // elements nested deeper than 256
  AttributeWithoutValue,
  AttributeWithoutQuotes,  // an attribute's value without quotes
  Ampersand,               // an '&' that begins no entity
  UnknownEntity,           // the entity `name` ("amp" of "&amp;"), which XML does not define
};

struct XmlProblem {
  XmlFault fault = XmlFault::None;
  std::string name = {};   // the element, end tag or entity at fault, as written
  std::string start = {};  // EndTagMismatch: the start tag it does not match
  bool operator==(const XmlProblem&) const = default;
};

struct XmlAttribute {
  std::string_view name;   // without its prefix
  std::string_view value;  // decoded
};

class XmlHandler {
 public:
  // An element begins; the attributes are valid during the call only. An
  // empty element (<c/>) is a Start and then an End.
  virtual void Start(std::string_view name, const std::vector<XmlAttribute>& attributes) = 0;
  virtual void End(std::string_view name) = 0;
  // Text, decoded, in one or more pieces between two tags.
  virtual void Text(std::string_view text) = 0;
  // May read, itself, elements at the start of `text` (which begins with a
  // '<'), in place of their events: returns how much it took, which must be
  // whole, balanced elements, well-formed as far as this reader checks and
  // nested at most four deep; 0 (as by default) when it takes none.
  virtual std::size_t Scan(std::string_view text) {
    static_cast<void>(text);
    return 0;
  }

 protected:
  ~XmlHandler() = default;
};

class XmlStream {
 public:
  explicit XmlStream(XmlHandler& handler) : handler_(handler) {}

  // Reads the next piece of the document. False once the document is found
  // not to be well-formed (as far as this reader checks: tags, quotes,
  // entities, end tags against their starts, nesting depth, markup of at
  // most 1 MiB); `problem()` then says why, and later pieces are ignored.
  // The text before a fault is handed on.
  bool Feed(std::string_view piece);
  // Ends the document: false when it ends inside markup or an element.
  bool Finish();
  const XmlProblem& problem() const { return problem_; }

 private:
  // Reads what it can of `text` and returns how much it took.
  std::size_t Parse(std::string_view text);
  // Reads the markup at the start of `text` (which begins with '<'); returns
  // its length, 0 when it is not complete in `text`, or npos on a fault.
  std::size_t Markup(std::string_view text);
  // Markup that is a start or end tag: as Markup.
  std::size_t Element(std::string_view text);
  // Decodes entities of `text` into `out`; false on a bad one, `out` then
  // holding what came before it.
  bool Decode(std::string_view text, std::string& out);
  // Where a run of text at the end of a piece must wait for the next: at
  // its first '&' whose entity the piece does not hold whole (nor enough of
  // it to tell that it is none), or its end.
  static std::size_t DecidedText(std::string_view run);
  bool Fail(XmlProblem problem);

  XmlHandler& handler_;
  std::string carry_;  // the cut end of the last piece
  std::string text_;   // decoded text
  // Decoded attribute values. A deque, since the attributes already read point
  // into it: growing it must not move the values they point to.
  std::deque<std::string> values_;
  std::vector<XmlAttribute> attributes_;
  // The names of the open elements as written (prefix and all), one after
  // the other up to openEnd_, and where each begins: an end tag must name
  // the last.
  std::string open_;
  std::size_t openEnd_ = 0;
  std::vector<std::size_t> openAt_;
  bool failed_ = false;
  XmlProblem problem_;
};
