#pragma once
// Reads a staff list kept as a workbook (XLSX): the first worksheet in the
// workbook's order, its rows handed on as records in the form the CSV reader
// hands on a list's, so that the planner reads both the same way. The parts
// are found as a spreadsheet finds them (the package's and the workbook's
// relationships); the sheet is streamed from the archive through inflate and
// the XML reader, a row at a time, so that memory stays flat however long it
// is (the shared strings, which any row may name, are kept whole). Read
// inflates with the build's inflater (ISA-L's or zlib's), on a thread of its
// own; a front with an inflater of its own (the page's, the
// browser's) drives the same reading part by part: the reader says which
// part it needs next and where its stored bytes lie, and takes what they
// inflate to in pieces of any size.
//
// A cell's text is what a spreadsheet shows in a General cell:
//   - a shared or inline string as written (rich text's runs joined, phonetic
//     guides left out, _xHHHH_ escapes decoded);
//   - a number rounded to 15 significant digits (GeneralText); one beyond a
//     double as stored ("1e400");
//   - a formula by its saved value; one never saved (no value, or an empty
//     one that is not a string's) is marked NoValue, its text empty;
//   - a boolean as TRUE or FALSE; an error value (#N/A, #VALUE!) as written,
//     marked Error;
//   - a number in a date or time format as its ISO 8601 date, marked Date;
//   - a missing cell as empty.
// The record's line is the sheet's row number (as a spreadsheet numbers it),
// its cells the columns from A on, each with its SheetValue.

#include <memory>
#include <string>

#include "spreadsheet/cell_row.h"
#include "zip/zip_reader.h"

// Whether `bytes`, the start of a file, are those of a ZIP archive (as every
// workbook is).
bool LooksLikeWorkbook(std::string_view bytes);

// The message of a workbook `inputName` that could not be read: the reader's
// `problem`, named with the list.
std::string CannotReadWorkbook(std::string_view inputName, std::string_view problem);

class WorkbookReader {
 public:
  explicit WorkbookReader(RowSink& records);
  ~WorkbookReader();

  // Reads the workbook and hands on its first worksheet's rows, inflating
  // with the build's inflater (in builds with one only). False with `problem` set when the
  // file is not a workbook this reads (not an archive, no worksheet, a part
  // missing, damaged or not well-formed, a cell reference or a stored number
  // that is not one, a cell outside a row, more rows than a worksheet's);
  // the rows read until then are handed on. A row of more
  // than 1 MiB of text is reported to the records as overlong and ends the
  // reading.
  bool Read(RandomAccessFile& file, std::string& problem);

  // The same reading, part by part, for a caller that inflates. Open reads
  // the archive's directory (`file` is read again by NextPart, and must live
  // as long as the reader); then, for each part NextPart gives, the part's
  // content goes to Take, in pieces, and EndPart ends it. Every call but
  // Take returns false with `problem` set as Read would, and the reading
  // ends there.
  bool Open(RandomAccessFile& file, std::string& problem);
  // The part to read next, and where its stored bytes lie; false once there
  // is none: when `problem` is empty, the workbook has been read.
  bool NextPart(const ZipEntryData*& part, std::string& problem);
  // A piece of the part's content. False once the reader needs no more of
  // it (the reading has stopped, or the part is found damaged): the rest of
  // its stored bytes may go uninflated, and EndPart follows.
  bool Take(std::string_view piece);
  // The part's content has ended, or Take has asked for no more.
  bool EndPart(std::string& problem);
  // The part's stored bytes do not inflate: the problem to report.
  std::string NotInflating() const;

  // How the reading is named in the run's summary: "a workbook (XLSX), its
  // first sheet \"工资\"".
  std::string ReadAs() const;

 private:
  struct Parts;

  // Take's two halves, for a reading that checks the content on the thread
  // that inflates it: Check counts a piece against the directory and returns
  // how much of it the directory's size holds (less than all once more has
  // come than it says: that much is read, and then Oversize); Feed reads it.
  // So the content is read up to the size the directory gives however it is
  // cut, and a fault in it found before the part's damage.
  std::size_t Check(std::string_view piece);
  void Oversize();
  bool Feed(std::string_view piece);

  RowSink& records_;
  std::string sheetName_;
  std::unique_ptr<Parts> parts_;
};
