/*
 * Builds the styles part of a workbook as one XML string from a list of cell formats. A first pass
 * gives each format the ids of its number format, font and fill, collecting the distinct ones in
 * lists. The lists are then written out, followed by one cellXfs record per format that points
 * into them by id. The ids hold only because each list is written in the order it was collected.
 */
#include "spreadsheet/workbook_styles.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "spreadsheet/xml_writer.h"

namespace {

// The first custom number format's id: those below are a spreadsheet's own.
constexpr int kFirstCustomFormat = 164;

// Where `value` stands in `list`, added at its end if it is not there.
template <typename T>
int PlaceOf(std::vector<T>& list, const T& value) {
  // Values are only ever added at the end, so a place handed out earlier stays right.
  const auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) return static_cast<int>(found - list.begin());
  list.push_back(value);
  return static_cast<int>(list.size() - 1);
}

// Writes the opening tag only; the caller writes the items, as many as `count` says, and the
// closing tag.
void AppendCount(std::string& out, std::string_view element, std::size_t count) {
  out += '<';
  out += element;
  out += " count=\"";
  out += std::to_string(count);
  out += "\">";
}

}  // namespace

// Repeated formats are not merged here: the record at index i is that of given[i], and an empty
// list yields a single plain record.
std::string WorkbookStyles(std::span<const CellFormat> given) {
  const CellFormat plain;
  const std::span<const CellFormat> formats = given.empty() ? std::span<const CellFormat>(&plain, 1) : given;
  // Each format's number format, font and fill by their places in the lists
  // the part holds. Font 0 is plain and fills 0 and 1 are the two every
  // workbook has (none, and the grey pattern): a spreadsheet takes them so.
  std::vector<std::string_view> codes;
  // Seeded with the plain font so that it takes id 0; bold, if used, becomes 1.
  std::vector<bool> fonts{false};
  std::vector<std::uint32_t> fills;
  struct Ids {
    int numberFormat, font, fill;
  };
  std::vector<Ids> ids;
  // For example, a plain format, then a bold one with a number format, then a bold one with a fill
  // get the ids 0/0/0, 164/1/0 and 0/1/2.
  for (const CellFormat& format : formats)
    ids.push_back({format.numberFormat.empty() ? 0 : kFirstCustomFormat + PlaceOf(codes, format.numberFormat),
                   PlaceOf(fonts, format.bold), format.fill ? 2 + PlaceOf(fills, *format.fill) : 0});

  std::string out(kXmlDeclaration);
  out += R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
  if (!codes.empty()) {
    AppendCount(out, "numFmts", codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
      out += "<numFmt numFmtId=\"" + std::to_string(kFirstCustomFormat + static_cast<int>(i)) + "\" formatCode=\"";
      AppendXmlEscaped(out, codes[i]);
      out += "\"/>";
    }
    out += "</numFmts>";
  }
  AppendCount(out, "fonts", fonts.size());
  for (const bool bold : fonts)
    out += bold ? R"(<font><b/><sz val="11"/><name val="Calibri"/><family val="2"/></font>)"
                : R"(<font><sz val="11"/><name val="Calibri"/><family val="2"/></font>)";
  out += "</fonts>";
  AppendCount(out, "fills", 2 + fills.size());
  out += R"(<fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)";
  for (const std::uint32_t colour : fills) {
    char rgb[9];
    // The mask keeps the colour to six digits, so the text with its FF in front and the ending
    // null fills the nine bytes exactly: 0xFFCC00 gives FFFFCC00.
    std::snprintf(rgb, sizeof rgb, "FF%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    out += R"(<fill><patternFill patternType="solid"><fgColor rgb=")";
    out += rgb;
    out += R"("/><bgColor indexed="64"/></patternFill></fill>)";
  }
  out += "</fills>"
         R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
         R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)";
  AppendCount(out, "cellXfs", ids.size());
  for (const Ids& format : ids) {
    out += "<xf numFmtId=\"" + std::to_string(format.numberFormat) + "\" fontId=\"" + std::to_string(format.font) +
           "\" fillId=\"" + std::to_string(format.fill) + "\" borderId=\"0\" xfId=\"0\"";
    if (format.numberFormat != 0) out += " applyNumberFormat=\"1\"";
    if (format.font != 0) out += " applyFont=\"1\"";
    if (format.fill != 0) out += " applyFill=\"1\"";
    out += "/>";
  }
  out += "</cellXfs>"
         R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
         "</styleSheet>";
  return out;
}
