#include "batch/xlsx_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "amount_text/amount_text.h"
#include "spreadsheet/ascii.h"
#include "batch/cell_amount.h"

namespace {

constexpr std::size_t kSheetPiece = 1 << 18;  // handed to the archive at this size

// The shortest text that reads back as `value` (std::to_chars), so that every
// system writes the same digits. A C++ library without to_chars for doubles
// (the page's) takes the first of 15, 16 and 17 significant digits that reads
// back as the same double: the same number, if not always the same digits.
std::string_view NumberText(double value, std::array<char, 32>& room) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [end, error] = std::to_chars(room.data(), room.data() + room.size(), value);
  (void)error;  // 32 characters hold every double
  return {room.data(), static_cast<std::size_t>(end - room.data())};
#else
  int size = 0;
  for (int digits = 15; digits <= 17; ++digits) {
    size = std::snprintf(room.data(), room.size(), "%.*g", digits, value);
    if (std::strtod(room.data(), nullptr) == value) break;
  }
  return {room.data(), static_cast<std::size_t>(size)};
#endif
}

// A column's letters: A … Z, AA … XFD.
std::string ColumnLetters(int column) {
  std::string letters;
  for (int n = column + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

// What a byte of a cell's text becomes in the XML. Line feeds and tabs are
// kept; the other control characters, which XML cannot hold, and a carriage
// return, which a reader would turn into a line feed, take a spreadsheet's
// _xHHHH_ form.
bool NeedsEscape(unsigned char c) { return c < 0x20 ? c != '\n' && c != '\t' : c == '&' || c == '<' || c == '>' || c == '_'; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(c)) continue;
    // A text that itself reads as _xHHHH_ keeps its underscore as _x005F_.
    if (c == '_' && !(i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) && IsHex(text[i + 3]) &&
                      IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_'))
      continue;
    out.append(text.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: {
        char code[8];
        std::snprintf(code, sizeof code, "_x%04X_", c);
        out += code;
      }
    }
  }
  out.append(text.substr(plain));
}

}  // namespace

XlsxWriter::XlsxWriter(ZipSink& sink, Deflater& deflater) : zip_(sink, deflater) {
  for (const XlsxPart& part : kXlsxFixedParts) zip_.Stored(part.name, part.content);
  zip_.Begin(kSheetPartName);
  sheet_.reserve(kSheetPiece + (1 << 16));
  sheet_ += kSheetStart;
}

void XlsxWriter::Flush() {
  zip_.Write(sheet_);
  sheet_.clear();
}

void XlsxWriter::StartCell(int column, CellStyle style) {
  while (columns_.size() <= static_cast<std::size_t>(column)) columns_.push_back(ColumnLetters(static_cast<int>(columns_.size())));
  if (rowNumber_.empty()) {
    rowNumber_ = std::to_string(row_ + 1);
    sheet_ += "<row r=\"";
    sheet_ += rowNumber_;
    sheet_ += "\">";
  }
  sheet_ += "<c r=\"";
  sheet_ += columns_[static_cast<std::size_t>(column)];
  sheet_ += rowNumber_;
  sheet_ += '"';
  if (style != CellStyle::Plain) {
    sheet_ += " s=\"";
    sheet_ += static_cast<char>('0' + static_cast<int>(style));
    sheet_ += '"';
  }
}

void XlsxWriter::Text(int column, std::string_view text, CellStyle style) {
  if (text.empty()) return;
  StartCell(column, style);
  // Spaces at either end would be dropped by a reader unless marked as kept.
  sheet_ += IsXmlSpace(text.front()) || IsXmlSpace(text.back()) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                                          : " t=\"inlineStr\"><is><t>";
  AppendEscaped(sheet_, text);
  sheet_ += "</t></is></c>";
}

void XlsxWriter::Number(int column, double value, CellStyle style) {
  StartCell(column, style);
  std::array<char, 32> room;
  sheet_ += "><v>";
  sheet_ += NumberText(value, room);
  sheet_ += "</v></c>";
}

void XlsxWriter::EndRow() {
  // A row with no cell is left out, as a spreadsheet leaves it.
  if (!rowNumber_.empty()) sheet_ += "</row>";
  rowNumber_.clear();
  ++row_;
  if (sheet_.size() >= kSheetPiece) Flush();
}

void XlsxWriter::Header(std::span<const std::string_view> input, std::span<const ResultColumn* const> results,
                        bool chinese) {
  results_ = results;
  chinese_ = chinese;
  totals_.assign(results.size(), 0);
  inputWidth_ = static_cast<int>(input.size());
  amountCell_.assign(input.size(), false);
  int column = 0;
  for (std::string_view cell : input) Text(column++, cell, CellStyle::Header);
  for (const ResultColumn* result : results) Text(column++, chinese ? result->chinese : result->key, CellStyle::Header);
  Text(column, chinese ? kStatusChinese : kStatusKey, CellStyle::Header);
  EndRow();
}

void XlsxWriter::AmountCells(std::span<const int> cells) {
  amountCell_.assign(static_cast<std::size_t>(inputWidth_), false);
  for (int cell : cells) amountCell_[static_cast<std::size_t>(cell)] = true;
}

void XlsxWriter::Row(std::span<const std::string_view> cells, const RowPlan* plan, std::string_view status) {
  int column = 0;
  for (std::string_view cell : cells) {
    // The list's own amounts as numbers, so that they can be summed too.
    double value;
    if (static_cast<std::size_t>(column) < amountCell_.size() && amountCell_[static_cast<std::size_t>(column)] &&
        !IsAllBlank(cell) && ReadCellAmount(cell, value) && std::isfinite(value))
      Number(column, value, CellStyle::Plain);
    else
      Text(column, cell, CellStyle::Plain);
    ++column;
  }
  for (std::size_t i = 0; i < results_.size(); ++i, ++column) {
    const ResultColumn& result = *results_[i];
    if (!HasFigure(result, plan)) continue;
    const double figure = FigureOf(result, *plan);
    if (!std::isfinite(figure)) {
      Text(column, result.kind == FigureKind::Amount ? FormatAmount(figure) : FormatPercent(figure), CellStyle::Plain);
      continue;
    }
    // The number the window's text shows, so the sheet shows the same figure.
    const double shown = ShownAmount(figure);
    Number(column, shown,
           result.kind == FigureKind::Percent ? CellStyle::Percent
           : result.annualTax                 ? CellStyle::AnnualTax
                                              : CellStyle::Amount);
    totals_[i] += shown;
  }
  Text(column, status, CellStyle::Plain);
  EndRow();
}

void XlsxWriter::EndSheet() {
  if (ended_) return;
  ended_ = true;
  Text(0, chinese_ ? "合计" : "Total", CellStyle::Header);
  for (std::size_t i = 0; i < results_.size(); ++i) {
    if (!results_[i]->totalled) continue;
    const int column = inputWidth_ + static_cast<int>(i);
    const CellStyle style = results_[i]->annualTax ? CellStyle::TotalTax : CellStyle::TotalAmount;
    if (row_ <= 1) {  // no rows to sum
      Number(column, 0, style);
      continue;
    }
    StartCell(column, style);
    const std::string& letters = columns_[static_cast<std::size_t>(column)];
    sheet_ += "><f>SUM(";
    sheet_ += letters;
    sheet_ += '2';
    if (row_ > 2) {
      sheet_ += ':';
      sheet_ += letters;
      sheet_ += std::to_string(row_);
    }
    sheet_ += ")</f>";
    // A sum beyond a double has no number to keep: the reader works it out.
    if (std::isfinite(totals_[i])) {
      std::array<char, 32> room;
      sheet_ += "<v>";
      sheet_ += NumberText(totals_[i], room);
      sheet_ += "</v>";
    }
    sheet_ += "</c>";
  }
  EndRow();
  sheet_ += kSheetEnd;
  Flush();
  zip_.End();
}

bool XlsxWriter::Finish(std::string& problem) {
  (void)problem;
  EndSheet();
  zip_.Finish();
  return true;
}
