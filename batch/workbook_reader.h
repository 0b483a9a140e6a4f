#pragma once
// Reads a staff list kept as a workbook (XLSX): the first worksheet in the
// workbook's order, its rows handed on as records in the form the CSV reader
// hands on a list's, so that the planner reads both the same way. The parts
// are found as a spreadsheet finds them (the package's and the workbook's
// relationships); the sheet is streamed from the archive through inflate and
// the XML reader, a row at a time, so that memory stays flat however long it
// is (the shared strings, which any row may name, are kept whole).
//
// A cell's text is what a spreadsheet shows in a General cell:
//   - a shared or inline string as written (rich text's runs joined, phonetic
//     guides left out, _xHHHH_ escapes decoded);
//   - a number rounded to 15 significant digits (GeneralText);
//   - a formula by its saved value; one never saved is marked NoValue;
//   - a boolean as TRUE or FALSE; an error value (#N/A, #VALUE!) as written,
//     marked Error;
//   - a number in a date or time format as its ISO 8601 date, marked Date;
//   - a missing cell as empty.
// The record's line is the sheet's row number (as a spreadsheet numbers it),
// its cells the columns from A on, each with its SheetValue.

#include <string>

#include "batch/csv_reader.h"
#include "batch/zip_reader.h"

// Whether `bytes`, the start of a file, are those of a ZIP archive (as every
// workbook is).
bool LooksLikeWorkbook(std::string_view bytes);

class WorkbookReader {
 public:
  explicit WorkbookReader(CsvRecords& records) : records_(records) {}

  // Reads the workbook and hands on its first worksheet's rows. False with
  // `problem` set when the file is not a workbook this reads (not an archive,
  // no worksheet, a part missing or not well-formed, a cell reference or a
  // stored number that is not one); the rows read until then are handed on.
  // A row of more than 1 MiB of text is reported to the records as overlong
  // and ends the reading.
  bool Read(RandomAccessFile& file, std::string& problem);

  // The sheet read, by its name in the workbook.
  const std::string& sheetName() const { return sheetName_; }

 private:
  CsvRecords& records_;
  std::string sheetName_;
};
