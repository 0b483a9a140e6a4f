// The workbook parts' XML reader, on what its callers rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/input_faults.h"
#include "batch/run_text.h"
#include "spreadsheet/xml_stream.h"
#include "tests/batch/xml_events.h"

namespace {

class Recorder final : public XmlHandler {
 public:
  std::vector<std::string> values;
  void Start(std::string_view, const std::vector<XmlAttribute>& attributes) override {
    for (const XmlAttribute& a : attributes) values.emplace_back(a.value);
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
};

// Every value with an entity is decoded into storage of the reader's own; the
// values decoded first must still be there when the tag's later ones are added.
TEST(XmlStream, DecodedAttributeValuesOfOneTagAllStayValid) {
  Recorder recorder;
  XmlStream stream(recorder);
  ASSERT_TRUE(stream.Feed(R"(<c a="&amp;1" b="&#32;2" c="&lt;3" d="&gt;4" e="&quot;5" f="&apos;6" g="7"/>)"));
  ASSERT_TRUE(stream.Finish());
  EXPECT_EQ(recorder.values, (std::vector<std::string>{"&1", " 2", "<3", ">4", "\"5", "'6", "7"}));
}

struct Reading {
  std::string events, problem;  // problem: empty when the document is well-formed
};

// How the command words a fault of a sheet's XML.
const std::string kNotWellFormed =
    "talvesk-batch: cannot read the workbook 'list.xlsx': 'sheet.xml' is not well-formed XML: ";
std::string Words(const XmlProblem& xml) {
  WorkbookProblem problem;
  problem.fault = WorkbookFault::NotWellFormed;
  problem.part = "sheet.xml";
  problem.xml = xml;
  return ProblemText(WorkbookRefusal(problem), "list.xlsx", Language::English);
}

Reading Read(const std::string& document, std::size_t piece) {
  XmlEvents events;
  XmlStream stream(events);
  bool ok = true;
  for (std::size_t at = 0; at < document.size() && ok; at += piece) ok = stream.Feed(document.substr(at, piece));
  ok = ok && stream.Finish();
  return {events.events, ok ? "" : Words(stream.problem())};
}

// A document gives the same events and the same fault in the same words
// however it is cut: a sheet's content comes in pieces wherever they end.
TEST(XmlStream, FaultsAreFoundInTheSameWordsHoweverTheDocumentIsCut) {
  const std::string longComment = "<a><!--" + std::string(1 << 20, '-') + "--></a>";
  const std::string longTag = "<a b='" + std::string(300000, '>') + "'/>";
  struct Case {
    const char* name;
    std::string document;
    std::string problem;  // empty: well-formed
    std::string events = {};  // checked where given
  };
  const Case cases[] = {
      {"a cell ended by another element's end tag", "<row><c><v>5000</v></x></row>",
       "the end tag '</x>' does not match the start tag '<c>'"},
      {"a stray end tag after a row", "<sheetData><row><c><v>1</v></c></row></c></sheetData>",
       "the end tag '</c>' does not match the start tag '<sheetData>'"},
      {"an end tag without its prefix", "<x:row></row>", "the end tag '</row>' does not match the start tag '<x:row>'"},
      {"an end tag with nothing open", "<a></a></a>", "an end tag without its start"},
      {"the end inside an element", "<a><b></b>", "the document ends inside the element '<a>'"},
      {"an entity that is an '&' and a ';'", "<a>x&&;y</a>", "an unknown entity '&&;'"},
      {"an entity with an '&' in it", "<a>x&b&c;y</a>", "an unknown entity '&b&c;'"},
      {"an '&' with no ';' soon after", "<a>x&abcdefghijklmnopq;</a>", "an '&' that begins no entity"},
      {"markup longer than a mebibyte", longComment, "markup longer than 1 MiB"},
      {"entities, prefixes and a long tag", "<x:a>1&amp;2&#x41;<b/>&lt;</x:a>" + longTag, "",
       "<a>1&2A<b></b><</a><a b=" + std::string(300000, '>') + "></a>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading whole = Read(c.document, c.document.size());
    EXPECT_EQ(whole.problem, c.problem.empty() ? "" : kNotWellFormed + c.problem);
    if (!c.events.empty()) {
      EXPECT_EQ(whole.events, c.events);
    }
    // Every cut of a short document; pieces of the sizes the reader is given
    // for a long one (read again whole at each piece's end).
    std::vector<std::size_t> pieces{4096, 65536, 262144};
    if (c.document.size() < 100)
      for (std::size_t n = 1; n < c.document.size(); ++n) pieces.push_back(n);
    for (std::size_t piece : pieces) {
      const Reading cut = Read(c.document, piece);
      EXPECT_EQ(cut.problem, whole.problem) << "pieces of " << piece;
      if (whole.problem.empty()) {
        EXPECT_EQ(cut.events, whole.events) << "pieces of " << piece;
      }
    }
  }
}

}  // namespace
