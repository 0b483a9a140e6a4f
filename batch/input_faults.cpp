/*
 * Turns what the workbook and compound file readers report, as fault codes with details, into a
 * BatchProblem: a message of the catalogue and the parameters that message is filled in with.
 * WorkbookRefusal first looks at which layer failed. Archive and XML faults carry a code of their
 * own, looked up in their own table, while the workbook's other faults share a third table that
 * also says which details to pass on. The tables are checked against the fault enumerations at
 * compile time, so a lookup at run time has no failure to report. CompoundFileRefusal needs no
 * table, as its kinds carry no parameters.
 */
#include "batch/input_faults.h"

#include <iterator>

#include "spreadsheet/sheet_limits.h"

namespace {

template <typename Fault>
struct FaultMessage {
  Fault fault;
  BatchMessage message;
};

constexpr FaultMessage<ZipFault> kZipMessages[] = {
    {ZipFault::TooShort, BatchMessage::ZipTooShort},
    {ZipFault::NoDirectoryEnd, BatchMessage::ZipNoDirectoryEnd},
    {ZipFault::DamagedZip64End, BatchMessage::ZipDamagedZip64End},
    {ZipFault::DamagedDirectory, BatchMessage::ZipDamagedDirectory},
    {ZipFault::NoPart, BatchMessage::ZipNoPart},
    {ZipFault::Encrypted, BatchMessage::ZipEncrypted},
    {ZipFault::Method, BatchMessage::ZipMethod},
    {ZipFault::DamagedHeader, BatchMessage::ZipDamagedHeader},
    {ZipFault::PastEnd, BatchMessage::ZipPastEnd},
    {ZipFault::NotAsDirectory, BatchMessage::ZipNotAsDirectory},
    {ZipFault::NotInflating, BatchMessage::ZipNotInflating},
    {ZipFault::CannotStartInflating, BatchMessage::ZipCannotStartInflating},
    {ZipFault::EndsEarly, BatchMessage::ZipEndsEarly},
    {ZipFault::CannotRead, BatchMessage::ZipCannotRead},
};

constexpr FaultMessage<XmlFault> kXmlMessages[] = {
    {XmlFault::EndsInMarkup, BatchMessage::XmlEndsInMarkup},
    {XmlFault::EndsInElement, BatchMessage::XmlEndsInElement},
    {XmlFault::MarkupTooLong, BatchMessage::XmlMarkupTooLong},
    {XmlFault::DocumentType, BatchMessage::XmlDocumentType},
    {XmlFault::EndTagWithoutName, BatchMessage::XmlEndTagWithoutName},
    {XmlFault::EndTagWithoutStart, BatchMessage::XmlEndTagWithoutStart},
    {XmlFault::EndTagMismatch, BatchMessage::XmlEndTagMismatch},
    {XmlFault::TagWithoutName, BatchMessage::XmlTagWithoutName},
    {XmlFault::SlashInTag, BatchMessage::XmlSlashInTag},
    {XmlFault::TooDeep, BatchMessage::XmlTooDeep},
    {XmlFault::AttributeWithoutValue, BatchMessage::XmlAttributeWithoutValue},
    {XmlFault::AttributeWithoutQuotes, BatchMessage::XmlAttributeWithoutQuotes},
    {XmlFault::Ampersand, BatchMessage::XmlAmpersand},
    {XmlFault::UnknownEntity, BatchMessage::XmlUnknownEntity},
};

// A workbook's own faults, and what of the problem their messages name.
struct WorkbookMessage {
  WorkbookFault fault;
  BatchMessage message;
  bool sheet, row, value;
};
// The three flags are sheet, row and value, and WorkbookRefusal adds the parameters in that order:
// NotACell gives all three, CellOutsideRow the sheet alone. Archive and NotWellFormed have no row
// here because the switch in WorkbookRefusal answers them first.
constexpr WorkbookMessage kWorkbookMessages[] = {
    {WorkbookFault::NoWorksheet, BatchMessage::NoWorksheet, false, false, false},
    {WorkbookFault::NoSuchSheet, BatchMessage::NoSuchSheet, true, false, false},
    {WorkbookFault::NoSheetTaken, BatchMessage::NoListSheet, false, false, false},
    {WorkbookFault::DataInData, BatchMessage::DataInData, true, false, false},
    {WorkbookFault::CellOutsideRow, BatchMessage::CellOutsideRow, true, false, false},
    {WorkbookFault::TooManyRows, BatchMessage::SheetTooManyRows, true, false, false},
    {WorkbookFault::RowInRow, BatchMessage::RowInRow, true, true, false},
    {WorkbookFault::CellInCell, BatchMessage::CellInCell, true, true, false},
    {WorkbookFault::NotARowNumber, BatchMessage::NotARowNumber, true, true, true},
    {WorkbookFault::NotACell, BatchMessage::NotACell, true, true, true},
    {WorkbookFault::BeyondLastColumn, BatchMessage::BeyondLastColumn, true, true, false},
    {WorkbookFault::NoSharedString, BatchMessage::NoSharedString, true, true, true},
    {WorkbookFault::NotAStoredNumber, BatchMessage::NotAStoredNumber, true, true, true},
};

// Each fault but None has its message: a table that misses one does not compile.
template <typename Fault, std::size_t N>
constexpr bool Covers(const FaultMessage<Fault> (&table)[N], Fault last) {
  // Counts from 1 to pass over None, and relies on the enumerators being numbered without gaps up
  // to `last`: a number in between that names no fault would fail the check.
  for (std::size_t f = 1; f <= static_cast<std::size_t>(last); ++f) {
    bool found = false;
    for (const FaultMessage<Fault>& row : table) found = found || static_cast<std::size_t>(row.fault) == f;
    if (!found) return false;
  }
  return true;
}
// The fault named here must be the one with the highest number. One added after it would go
// unchecked, and MessageOf would answer it with the general CannotReadWorkbook.
static_assert(Covers(kZipMessages, ZipFault::CannotRead));
static_assert(Covers(kXmlMessages, XmlFault::UnknownEntity));
static_assert([] {
  for (auto f = static_cast<std::size_t>(WorkbookFault::NoWorksheet);
       f <= static_cast<std::size_t>(WorkbookFault::NotAStoredNumber); ++f) {
    // NotWellFormed lies within the range but takes its message from kXmlMessages, so it counts as
    // found from the start.
    bool found = f == static_cast<std::size_t>(WorkbookFault::NotWellFormed);
    for (const WorkbookMessage& row : kWorkbookMessages) found = found || static_cast<std::size_t>(row.fault) == f;
    if (!found) return false;
  }
  return true;
}());

template <typename Fault, std::size_t N>
BatchMessage MessageOf(const FaultMessage<Fault> (&table)[N], Fault fault) {
  for (const FaultMessage<Fault>& row : table)
    if (row.fault == fault) return row.message;
  return BatchMessage::CannotReadWorkbook;  // no fault: not reached
}

// The callers here pass string literals as `name`, which outlive the problem however the name is
// kept.
void Add(BatchProblem& problem, std::string_view name, std::string value) {
  problem.parameters.push_back({name, std::move(value)});
}

// The XML faults whose messages name what is at fault, and the start tag.
bool NamesIt(XmlFault fault) {
  return fault == XmlFault::EndsInElement || fault == XmlFault::EndTagMismatch || fault == XmlFault::UnknownEntity;
}

}  // namespace

BatchProblem WorkbookRefusal(const WorkbookProblem& workbook) {
  // The general message stands, without parameters, for a fault that neither the switch nor the
  // table knows.
  BatchProblem problem{BatchMessage::CannotReadWorkbook};
  switch (workbook.fault) {
    case WorkbookFault::Archive:
      problem.kind = MessageOf(kZipMessages, workbook.archive.fault);
      // An archive fault may come without a part; the parameter is then left out, not given empty.
      if (!workbook.archive.part.empty()) Add(problem, "part", workbook.archive.part);
      if (workbook.archive.fault == ZipFault::Method) Add(problem, "method", std::to_string(workbook.archive.method));
      return problem;
    case WorkbookFault::NotWellFormed:
      problem.kind = MessageOf(kXmlMessages, workbook.xml.fault);
      Add(problem, "part", workbook.part);
      if (NamesIt(workbook.xml.fault)) Add(problem, "name", workbook.xml.name);
      // A mismatch is told with both tags, so its parameters are part, name and start, in that
      // order.
      if (workbook.xml.fault == XmlFault::EndTagMismatch) Add(problem, "start", workbook.xml.start);
      return problem;
    default:
      break;
  }
  // No fault has two rows, so at most one passes the test below and parameters are not added
  // twice.
  for (const WorkbookMessage& row : kWorkbookMessages) {
    if (row.fault != workbook.fault) continue;
    problem.kind = row.message;
    if (row.sheet) Add(problem, "sheet", workbook.sheet);
    if (row.row) Add(problem, "row", std::to_string(workbook.row));
    if (row.value) Add(problem, "value", workbook.value);
    // The message for too many rows gets the limit itself, in addition to the sheet.
    if (row.fault == WorkbookFault::TooManyRows) Add(problem, "limit", std::to_string(kSheetRows));
    if (row.fault == WorkbookFault::NoSuchSheet) {
      std::string sheets;
      // Each name is quoted, with a comma before all but the first: the sheets May and June give
      // "May", "June". A workbook without sheets gives an empty text.
      for (const std::string& name : workbook.sheets) sheets += (sheets.empty() ? "\"" : ", \"") + name + "\"";
      Add(problem, "sheets", std::move(sheets));
    }
  }
  return problem;
}

BatchProblem CompoundFileRefusal(CompoundFileKind kind) {
  switch (kind) {
    case CompoundFileKind::BinaryWorkbook: return {BatchMessage::BinaryWorkbook};
    case CompoundFileKind::EncryptedWorkbook: return {BatchMessage::EncryptedWorkbook};
    case CompoundFileKind::Unknown: break;
  }
  // Reached for Unknown, where the directory did not settle which of the two kinds the file is.
  return {BatchMessage::CompoundFile};
}
