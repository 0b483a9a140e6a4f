/*
 * Builds the small XML parts through which a spreadsheet finds and opens the one worksheet. Three
 * are fixed text behind an XML declaration; the workbook depends on the layout's name and repeated
 * rows, and the styles on the formats. Part names, relationship ids and targets refer to one
 * another across these strings, so a change to one has to be carried through the others.
 */
#include "spreadsheet/workbook_package.h"

#include "spreadsheet/workbook_styles.h"
#include "spreadsheet/xml_writer.h"

namespace {

// The Default for xml gives only a generic type, so the workbook, styles and sheet each need an
// Override.
constexpr std::string_view kContentTypes =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(</Types>)";

constexpr std::string_view kPackageRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// Targets are relative to the workbook's own folder: worksheets/sheet1.xml here is
// xl/worksheets/sheet1.xml, the value of kWorksheetPart. The sheet element in Workbook refers to
// rId1.
constexpr std::string_view kWorkbookRelationships =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

std::string Part(std::string_view content) {
  std::string part(kXmlDeclaration);
  part += content;
  return part;
}

// The sheet's name as a formula names it: in apostrophes, its own doubled.
void AppendQuotedName(std::string& out, std::string_view name) {
  out += '\'';
  for (const char c : name) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
}

std::string Workbook(const SheetLayout& layout) {
  std::string out(kXmlDeclaration);
  out += R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<bookViews><workbookView/></bookViews><sheets><sheet name=")";
  AppendXmlEscaped(out, layout.name);
  out += R"(" sheetId="1" r:id="rId1"/></sheets>)";
  if (layout.print.repeatedRows > 0) {
    // What a spreadsheet prints on every page is a name of the sheet's own.
    std::string rows;
    // Quoted as a formula first and escaped for XML only once complete: a sheet named Bob's with
    // two repeated rows gives 'Bob''s'!$1:$2 before the escaping.
    AppendQuotedName(rows, layout.name);
    rows += "!$1:$" + std::to_string(layout.print.repeatedRows);
    // localSheetId is the sheet's position counted from 0, not its sheetId, which is 1.
    out += R"(<definedNames><definedName name="_xlnm.Print_Titles" localSheetId="0">)";
    AppendXmlEscaped(out, rows);
    out += "</definedName></definedNames>";
  }
  // Saved values stand until a spreadsheet works the formulas out again.
  out += R"(<calcPr fullCalcOnLoad="1"/></workbook>)";
  return out;
}

}  // namespace

std::vector<PackagePart> PackageParts(const SheetLayout& layout, std::span<const CellFormat> formats) {
  std::vector<PackagePart> parts;
  // Archive names carry no leading '/', though the content types name the same parts with one.
  parts.push_back({"[Content_Types].xml", Part(kContentTypes)});
  parts.push_back({"_rels/.rels", Part(kPackageRelationships)});
  parts.push_back({"xl/workbook.xml", Workbook(layout)});
  parts.push_back({"xl/_rels/workbook.xml.rels", Part(kWorkbookRelationships)});
  parts.push_back({"xl/styles.xml", WorkbookStyles(formats)});
  return parts;
}
