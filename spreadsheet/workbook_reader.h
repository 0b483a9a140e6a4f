#pragma once
// Reads a staff list kept as a workbook (XLSX): a worksheet (the one asked for
// by its name, the first a chooser takes by its header row, or the first in the
// workbook's order), its rows handed on as records in the form the CSV reader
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

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/cell_row.h"
#include "spreadsheet/xml_stream.h"
#include "zip/zip_reader.h"

// Whether `bytes`, the start of a file, are those of a ZIP archive (as every
// workbook is).
bool LooksLikeWorkbook(std::string_view bytes);

// Why a workbook cannot be read, told as what it is (the program that reads
// it words it).
enum class WorkbookFault : std::uint8_t {
  None,
  Archive,        // the archive's fault: `archive`
  NoWorksheet,    // the workbook names no worksheet
  NoSuchSheet,    // it names no worksheet `sheet` (its worksheets are `sheets`)
  NoSheetTaken,   // the chooser took none of its worksheets, `sheets`
  NotWellFormed,  // the part `part` is not well-formed XML: `xml`
  // Faults of the sheet `sheet` as a whole:
  DataInData,      // its data inside its data
  CellOutsideRow,  // a cell outside a row
  TooManyRows,     // more rows than a worksheet's (kSheetRows), counted where rows give no number
  // Faults of its row `row`, at the text `value` where there is one:
  RowInRow,
  CellInCell,
  NotARowNumber,     // a row's number that is none
  NotACell,          // a cell's reference that is none
  BeyondLastColumn,  // a cell beyond a worksheet's last column
  NoSharedString,    // a shared string's index that is not in the workbook
  NotAStoredNumber,  // a number's value that is none
};

struct WorkbookProblem {
  WorkbookFault fault = WorkbookFault::None;
  ZipProblem archive = {};
  XmlProblem xml = {};
  std::string part = {};
  std::string sheet = {};  // by its name in the workbook
  long row = 0;
  std::string value = {};
  std::vector<std::string> sheets = {};  // the workbook's worksheets by name, in its order
  bool operator==(const WorkbookProblem&) const = default;
};

// The archive's fault `archive` as the workbook's.
WorkbookProblem ArchiveProblem(ZipProblem archive);

// A worksheet as it is offered to a chooser.
struct SheetOffered {
  std::string_view name;  // valid during the call only
  bool hidden = false;    // hidden (or very hidden) in the workbook
};

// Chooses, by its header row, the worksheet whose rows are wanted (the
// reader knows nothing of what a list's header holds).
class SheetChooser {
 public:
  // Whether `sheet` is the one: `header` is its first row with a cell that is
  // not blank, or null for a sheet that has none. Asked of each worksheet in
  // the workbook's order until one is taken, on the thread that reads the
  // sheets (for Read, not the one that plans the rows). A sheet passed by is
  // read no further than its header row.
  virtual bool Takes(const SheetOffered& sheet, const CellRow* header) = 0;

 protected:
  ~SheetChooser() = default;
};

class WorkbookReader {
 public:
  // Hands on the rows of the worksheet named `sheet` (as a spreadsheet
  // names them, regardless of ASCII case); with none, of the first worksheet
  // that `chooser` takes, from its header row on (the blank rows before it
  // left out), or without a chooser of the first worksheet.
  explicit WorkbookReader(RowSink& records, std::string sheet = {}, SheetChooser* chooser = nullptr);
  ~WorkbookReader();

  // Reads the workbook and hands on its worksheet's rows, inflating
  // with the build's inflater (in builds with one only). False with `problem` set when the
  // file is not a workbook this reads (not an archive, no worksheet, a part
  // missing, damaged or not well-formed, a cell reference or a stored number
  // that is not one, a cell outside a row, more rows than a worksheet's), or
  // when it has no sheet of the name asked for, or none the chooser takes;
  // the rows read until then are handed on. A row of more
  // than 1 MiB of text is reported to the records as overlong and ends the
  // reading.
  bool Read(RandomAccessFile& file, WorkbookProblem& problem);

  // The same reading, part by part, for a caller that inflates. Open reads
  // the archive's directory (`file` is read again by NextPart, and must live
  // as long as the reader); then, for each part NextPart gives, the part's
  // content goes to Take, in pieces, and EndPart ends it. Every call but
  // Take returns false with `problem` set as Read would, and the reading
  // ends there.
  bool Open(RandomAccessFile& file, WorkbookProblem& problem);
  // The part to read next, and where its stored bytes lie; false once there
  // is none: when `problem` has no fault, the workbook has been read.
  bool NextPart(const ZipEntryData*& part, WorkbookProblem& problem);
  // A piece of the part's content. False once the reader needs no more of
  // it (the reading has stopped, or the part is found damaged): the rest of
  // its stored bytes may go uninflated, and EndPart follows.
  bool Take(std::string_view piece);
  // The part's content has ended, or Take has asked for no more.
  bool EndPart(WorkbookProblem& problem);
  // The part's stored bytes do not inflate: the problem to report.
  WorkbookProblem NotInflating() const;

  // The sheet read, by its name in the workbook (once NextPart has found it;
  // with a chooser, the one taken once the reading has ended).
  const std::string& sheetName() const { return sheetName_; }

 private:
  struct Parts;

  // Starts the sheet of the candidate being offered or read: its part.
  std::string OpenSheet();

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
  const std::string wanted_;  // the sheet asked for; empty: the first, or the chooser's
  SheetChooser* const chooser_;
  std::string sheetName_;
  std::unique_ptr<Parts> parts_;
};
