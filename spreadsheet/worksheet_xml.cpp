#include "spreadsheet/worksheet_xml.h"

#include <charconv>
#include <cmath>

#include "spreadsheet/ascii.h"
#include "spreadsheet/cell_names.h"
#include "spreadsheet/xml_writer.h"

namespace {

constexpr std::string_view kText = " t=\"inlineStr\"><is><t>";
constexpr std::string_view kKeptText = " t=\"inlineStr\"><is><t xml:space=\"preserve\">";

void AppendInteger(std::string& out, long value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A cell's name in A1 form, a row's number following its letters.
void AppendPlace(std::string& out, CellPlace place) {
  out += ColumnLetters(static_cast<std::size_t>(place.column));
  AppendInteger(out, place.row + 1);
}

// The panes frozen at `at`: split above its row and left of its column, the
// part that scrolls active. A split both ways has four panes, of which the
// three that can hold the cursor each keep a selection.
void AppendFrozenPanes(std::string& out, CellPlace at) {
  const char* active = at.row == 0 ? "topRight" : at.column == 0 ? "bottomLeft" : "bottomRight";
  out += "<pane";
  if (at.column > 0) {
    out += " xSplit=\"";
    AppendInteger(out, at.column);
    out += '"';
  }
  if (at.row > 0) {
    out += " ySplit=\"";
    AppendInteger(out, at.row);
    out += '"';
  }
  out += " topLeftCell=\"";
  AppendPlace(out, at);
  out += "\" activePane=\"";
  out += active;
  out += "\" state=\"frozen\"/>";
  if (at.row > 0 && at.column > 0) out += "<selection pane=\"topRight\"/><selection pane=\"bottomLeft\"/>";
  out += "<selection pane=\"";
  out += active;
  out += "\"/>";
}

// A width in characters as the sheet keeps it: a spreadsheet shows a column
// a whole number of pixels wide, the characters' digits (7 pixels each) and
// 5 pixels of margin, and keeps that in 1/256ths of a digit's width.
double StoredWidth(double characters) {
  constexpr double kDigit = 7, kMargin = 5;
  const double pixels = std::floor(characters * kDigit + 0.5) + kMargin;
  return std::floor(pixels / kDigit * 256) / 256;
}

void AppendColumns(std::string& out, std::span<const ColumnWidth> widths) {
  if (widths.empty()) return;
  out += "<cols>";
  for (const ColumnWidth& width : widths) {
    out += "<col min=\"";
    AppendInteger(out, width.first + 1);
    out += "\" max=\"";
    AppendInteger(out, width.last + 1);
    out += "\" width=\"";
    AppendXmlNumber(out, StoredWidth(width.width));
    out += "\" customWidth=\"1\"/>";
  }
  out += "</cols>";
}

}  // namespace

void AppendSheetStart(std::string& out, const SheetLayout& layout) {
  out += kXmlDeclaration;
  out += R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)";
  if (layout.print.fitToWidth) out += R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)";
  out += R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0">)";
  if (layout.frozenAt && (layout.frozenAt->row > 0 || layout.frozenAt->column > 0))
    AppendFrozenPanes(out, *layout.frozenAt);
  out += R"(</sheetView></sheetViews><sheetFormatPr defaultRowHeight="15"/>)";
  AppendColumns(out, layout.widths);
  out += "<sheetData>";
}

void AppendSheetEnd(std::string& out, const PrintSetup& print) {
  out += R"(</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)";
  if (print.landscape || print.fitToWidth) {
    out += "<pageSetup";
    if (print.landscape) out += R"( orientation="landscape")";
    // As many pages down as it takes.
    if (print.fitToWidth) out += R"( fitToWidth="1" fitToHeight="0")";
    out += "/>";
  }
  out += "</worksheet>";
}

void SheetRowsXml::StartCell(std::string& out, std::size_t column, int format) {
  while (letters_.size() <= column) letters_.push_back(ColumnLetters(letters_.size()));
  if (numberSize_ == 0) {
    numberSize_ = static_cast<std::size_t>(std::to_chars(number_, number_ + sizeof number_, rows_ + 1).ptr - number_);
    out += "<row r=\"";
    out.append(number_, numberSize_);
    out += "\">";
  }
  out += "<c r=\"";
  out += letters_[column];
  out.append(number_, numberSize_);
  out += '"';
  if (format != 0) {
    out += " s=\"";
    if (format < 10) out += static_cast<char>('0' + format);  // a workbook's few formats
    else AppendInteger(out, format);
    out += '"';
  }
}

void SheetRowsXml::Row(std::string& out, std::span<const SheetCell> cells) {
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const SheetCell& cell = cells[column];
    switch (cell.kind) {
      case SheetCell::Kind::Empty: break;
      case SheetCell::Kind::Text:
        if (cell.text.empty()) break;
        StartCell(out, column, cell.format);
        // Blanks at either end would be dropped by a reader unless marked as kept.
        out += IsXmlSpace(cell.text.front()) || IsXmlSpace(cell.text.back()) ? kKeptText : kText;
        AppendCellText(out, cell.text);
        out += "</t></is></c>";
        break;
      case SheetCell::Kind::Number:
        if (!std::isfinite(cell.number)) break;
        StartCell(out, column, cell.format);
        out += "><v>";
        AppendXmlNumber(out, cell.number);
        out += "</v></c>";
        break;
      case SheetCell::Kind::Formula:
        StartCell(out, column, cell.format);
        out += "><f>";
        AppendXmlEscaped(out, cell.text);
        out += "</f>";
        if (cell.saved && std::isfinite(cell.number)) {
          out += "<v>";
          AppendXmlNumber(out, cell.number);
          out += "</v>";
        }
        out += "</c>";
        break;
    }
  }
  // A row with no cell is left out, as a spreadsheet leaves it.
  if (numberSize_ != 0) out += "</row>";
  numberSize_ = 0;
  ++rows_;
}
