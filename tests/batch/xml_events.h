// The events an XML reader hands on, as one text, for the tests and the fuzz
// target that compare two readings of a document: adjacent pieces of text join
// up, since where text is cut depends on the pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/xml_stream.h"

class XmlEvents final : public XmlHandler {
 public:
  std::string events;
  void Start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
    events += "<" + std::string(name);
    for (const XmlAttribute& a : attributes) events += " " + std::string(a.name) + "=" + std::string(a.value);
    events += ">";
  }
  void End(std::string_view name) override { events += "</" + std::string(name) + ">"; }
  void Text(std::string_view text) override { events += text; }
};
