// The workbook parts' XML reader, on what its callers rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/xml_stream.h"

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

}  // namespace
