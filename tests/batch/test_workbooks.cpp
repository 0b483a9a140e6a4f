/*
 * Makes workbook files for tests to read back, by three routes. Typed cells go through
 * WriteWorkbook to libxlsxwriter; HandMadeWorkbook only returns XML parts, which a test can change
 * before WriteArchive stores them; an outside script makes the OLE files. WriteWorkbook and
 * WriteCompoundFile report failure by ASSERT, which leaves only the function itself, so the
 * calling test runs on.
 */
#include "tests/batch/test_workbooks.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cstdlib>

#include "tests/batch/batch_process.h"
#include "tests/batch/stored_archive.h"

TestCell Num(double value) { return {TestCell::Number, value, {}}; }
TestCell Str(std::string text) { return {TestCell::Text, 0, std::move(text)}; }
TestCell Formula(std::string formula, double saved) { return {TestCell::Formula, saved, std::move(formula)}; }
// The cell holds the day's serial number, as 45352 for 2024-03-01; WriteWorkbook adds the format
// that makes it show as a date.
TestCell Date(int year, int month, int day) {
  lxw_datetime date{year, month, day, 0, 0, 0};
  return {TestCell::Date, lxw_datetime_to_excel_datetime(&date), {}};
}

void WriteWorkbook(const std::filesystem::path& path, const std::vector<TestSheet>& sheets, WorkbookForm form) {
  lxw_workbook_options options{};
  options.constant_memory = form.inlineStrings ? LXW_TRUE : LXW_FALSE;
  lxw_workbook* book = workbook_new_opt(path.string().c_str(), &options);
  ASSERT_NE(book, nullptr);
  lxw_format* date = workbook_add_format(book);
  format_set_num_format(date, "yyyy-mm-dd");
  for (const TestSheet& sheet : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
    // Row by row from the top: in constant-memory mode the library has already written out earlier
    // rows and cannot go back to them.
    for (std::size_t r = 0; r < sheet.size(); ++r)
      for (std::size_t c = 0; c < sheet[r].size(); ++c) {
        const TestCell& cell = sheet[r][c];
        const auto row = static_cast<lxw_row_t>(r);
        const auto column = static_cast<lxw_col_t>(c);
        // A Blank cell matches none of these kinds, so nothing is written and its place stays a
        // gap in the row.
        if (cell.kind == TestCell::Number) worksheet_write_number(ws, row, column, cell.number, nullptr);
        if (cell.kind == TestCell::Text) worksheet_write_string(ws, row, column, cell.text.c_str(), nullptr);
        if (cell.kind == TestCell::Formula)
          worksheet_write_formula_num(ws, row, column, cell.text.c_str(), nullptr, cell.number);
        if (cell.kind == TestCell::Date) worksheet_write_number(ws, row, column, cell.number, date);
      }
  }
  // Closing writes the file and frees the workbook with its sheets and formats, so none of those
  // pointers may be used afterwards.
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

void WriteArchive(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& parts) {
  WriteFile(path, StoredArchive(parts));
}

// The workbook lists rId2 first, which leads to sheet2.xml with `rows`; a reader that goes by part
// names instead gets sheet1.xml with "wages" and "5k". The x: prefix and the mix of absolute and
// relative targets test the reader too. Both arguments go in unescaped, and there is no shared
// strings part, so texts in `rows` must be inline.
std::vector<std::pair<std::string, std::string>> HandMadeWorkbook(const std::string& rows,
                                                                  const std::string& cellFormats) {
  const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  return {
      {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
      {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"" + relationships +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
           relationships + "\"><x:sheets><x:sheet name=\"名单\" sheetId=\"2\" r:id=\"rId2\"/>"
           "<x:sheet name=\"Old\" sheetId=\"1\" r:id=\"rId1\"/></x:sheets></x:workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"" + relationships +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + relationships +
           "/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/><Relationship Id=\"rId3\" Type=\"" + relationships +
           "/styles\" Target=\"styles.xml\"/></Relationships>"},
      {"xl/styles.xml", "<styleSheet><cellXfs>" + cellFormats + "</cellXfs></styleSheet>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>wages</t></is></c></row>"
       "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>5k</t></is></c></row></sheetData></worksheet>"},
      {"xl/worksheets/sheet2.xml", "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                   "<sheetData>" + rows + "</sheetData></worksheet>"},
  };
}

// The shell splits the unquoted `options` into separate arguments, while the quotes keep a path
// with spaces whole.
void WriteCompoundFile(const std::filesystem::path& path, const std::string& kind, const std::string& options) {
  const std::string command = std::string(COMPOUND_FILES) + " " + kind + " '" + path.string() + "' " + options;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
