#pragma once
// A worksheet's rows in the shape spreadsheet programs write them, read at
// once, in front of the XML reader (which reads every other shape, and every
// other part): <row r="2" ...> then cells <c r="A2" s="1" t="s"> holding at
// most one <v>value</v> or <is><t>text</t></is>, and <f> formulas, with
// whitespace between the tags. A sheet is mostly such rows, and reading them
// without an event per tag and attribute makes a workbook several times
// quicker to read.

#include <cstddef>
#include <string_view>
#include <vector>

struct ScannedCell {
  // The attributes r, t and s (empty when absent), as the XML reader gives
  // the first of each name, without its namespace prefix.
  std::string_view reference, type, style;
  std::string_view value;  // of its <v> or inline <t>
  bool hasValue = false;   // a <v> or <is>
  bool hasFormula = false;
};

struct ScannedRow {
  std::string_view number;  // its r, empty when absent
  std::vector<ScannedCell> cells;
};

// The length of the <row> element at the start of `text`, read into `row`,
// when it is whole in `text` and of the shape above, with no entity or
// character reference in it; 0 otherwise (the XML reader then reads it). What
// it takes is well-formed XML, nested at most four deep, read as the XML
// reader reads it.
std::size_t ScanRow(std::string_view text, ScannedRow& row);
