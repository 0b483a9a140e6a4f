// Workbooks for the tests: written by libxlsxwriter, as a spreadsheet program
// writes them, or put together part by part where a test needs what the
// library never writes (error values, formulas without a saved value, sheets
// out of order).
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct TestCell {
  enum Kind { Blank, Number, Text, Formula, Date } kind = Blank;
  double number = 0;  // a number, a formula's saved value, a date's serial number
  std::string text;   // a string, a formula
};
TestCell Num(double value);
TestCell Str(std::string text);
TestCell Formula(std::string formula, double saved);
TestCell Date(int year, int month, int day);  // formatted yyyy-mm-dd

using TestSheet = std::vector<std::vector<TestCell>>;

struct WorkbookForm {
  bool inlineStrings = false;  // the library's constant-memory mode writes strings inline
};

// Writes `sheets` (named Sheet1, Sheet2, ...) into a workbook at `path` with
// libxlsxwriter.
void WriteWorkbook(const std::filesystem::path& path, const std::vector<TestSheet>& sheets, WorkbookForm form = {});

// Writes a ZIP archive of `parts` (name, content), stored, at `path`.
void WriteArchive(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& parts);

// The parts of a workbook whose first sheet's <sheetData> holds `rows` (XML
// written by hand: <row r="1"><c r="A1" t="inlineStr">...), with the styles
// given (<cellXfs> items) and the sheet first in the workbook's order but
// stored as its second part.
std::vector<std::pair<std::string, std::string>> HandMadeWorkbook(const std::string& rows,
                                                                  const std::string& cellFormats = "<xf numFmtId=\"0\"/>");

// Writes an OLE compound file at `path` with compound_files.py: `kind` "xls"
// (an Excel 97-2003 workbook by xlwt), "encrypted" (a workbook behind a
// password) or "other", then the script's `options` ("--sector 4096").
void WriteCompoundFile(const std::filesystem::path& path, const std::string& kind, const std::string& options = "");
