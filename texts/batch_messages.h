/*
 * Keeps the batch planner's messages as a table fixed at compile time, with an enum whose values
 * are the table's indexes. TextOf turns an id into its row by plain indexing, and the assertion
 * after the table stops the build if ids and rows fall out of step. Each row also links to the
 * message it goes into, so a full message is put together by starting at the innermost fault and
 * climbing until a row links to itself. The header holds wording and nesting only: filling in the
 * braces, choosing the language and climbing the links are left to its users.
 */
#pragma once
// Every message of the batch planner, once: what the command writes on its
// standard error, the page shows and TalveskBatch.exe's box holds, and what a
// bad row's status column says. Each message has an id, its English text and
// its Chinese text (empty where it has none yet: the English is shown), with
// its parameters named in braces, the same names in both: {file} the list as
// the messages name it, {line} its line (a worksheet's row number), {cell} a
// worksheet cell in A1 form, {column} a column's header, {value} a cell's
// text as it is quoted, {what} the text of the message within this one.
//
// A message may go within another, whose {what} it becomes: a cell's fault
// within its place ("cell B2, column \"wages\": ..."), that within its line
// ("staff.csv:2: ..."); a fault of a workbook's XML within the part it is in,
// that within "cannot read the workbook ...". The outermost of each chain is
// its frame (AtLine, OfFile, OfProgram): where the message stands in a stream
// of messages, left out where a message stands alone (a row's status).

#include <cstddef>
#include <cstdint>
#include <iterator>

// The values count up from 0 with no gaps and serve as indexes into kBatchMessages: CellPlace, the
// fourth name, is 3 and has the fourth row. A new id may go anywhere before PressAnyKey if its row
// goes to the same position in the table. The one-byte type leaves room for 256 ids.
enum class BatchMessage : std::uint8_t {
  // Frames.
  AtLine,
  // A frame for what concerns the list as a whole, where there is no line to name: a missing
  // header row, or one sheet's entry in a list of sheets.
  OfFile,
  // This frame names the program and not the list, so messages that go into it quote the file
  // themselves where it matters, as CannotOpen does.
  OfProgram,
  // A cell's place; ColumnPlace where the problem names no cell (a CSV list).
  CellPlace,
  // No row of the table links here: the cell faults all link to CellPlace. Whoever builds a
  // message for a list without cell names has to put ColumnPlace in that position itself.
  ColumnPlace,
  // A row's problems.
  ReplacedBytes,
  UnclosedQuote,
  NulByte,
  // {cells} is the row's count and {width} the header's: a row of 7 cells under 5 headers reads "7
  // cells where the header has 5".
  ExtraCells,
  CellTooLong,
  // Apart from CellTooLong because the number would otherwise puzzle the reader: a cell of 20,000
  // emoji is reported as 40,000 characters, and the text has to say why.
  CellTooLongCountedTwice,
  DateNotAmount,
  ErrorValue,
  // Takes no {value}, unlike the other faults of an amount, since there is no saved value to
  // quote. SummaryUnsaved counts such formulas where the cell was passed through instead.
  NeverSaved,
  NotAnAmount,
  TooLargeAmount,
  // Goes straight into AtLine, without a cell's place: the message is about the row's figures
  // together, so there is no one cell to point at.
  Overflow,
  // The limits, 1 MiB and 16384 cells, are written out in both languages and are not parameters,
  // so a change to the reader's limits must be made in these texts too.
  Overlong,
  // The limit covers the header and totals rows as well, so a list can exceed it although its
  // staff rows alone would fit.
  TooManyRows,
  // The header row's.
  HeaderTooLong,
  HeaderTooLongCountedTwice,
  // {columns} counts the result columns too, so it is larger than the number of columns the user
  // sees in the list.
  TooManyColumns,
  PlansFedBack,
  // Each candidate comes as a pair, {item} with {label} and {other} with {otherLabel}; all four
  // are needed beside {column}.
  TwoPayItems,
  NearlyNames,
  NamedTwice,
  NoPayItem,
  // The one header fault that goes into OfFile and not AtLine, because without a header row there
  // is no line to give.
  NoHeaderRow,
  // A workbook none of whose sheets holds the list, and its sheets.
  NoListSheet,
  // One entry of the list that NoListSheet opens with "its sheets:". It has a frame of its own, so
  // each sheet is a message by itself and not a {what} of NoListSheet.
  SheetHeader,
  // The text of SheetHeader with a suggestion added, for a sheet missed by a near spelling of a
  // pay item; it needs {column}, {item} and {label} besides.
  SheetHeaderNearly,
  HiddenSheetHeader,
  SheetWithoutRows,
  // The input's and the output's.
  CannotOpen,
  CannotReadList,
  SameFile,
  WorkbookFromPipe,
  BinaryWorkbook,
  EncryptedWorkbook,
  // Covers both of the two cases above in one text, with advice for each, for a compound file that
  // is not known to be one or the other.
  CompoundFile,
  // The text is nothing but {reason}, so this row adds only the frame: a reason "disk full" comes
  // out as "talvesk-batch: disk full".
  OutputFailed,
  // A workbook that cannot be read, and why.
  CannotReadWorkbook,
  NoWorksheet,
  NoSuchSheet,
  // Both a fault and a holder of faults. A nameless tag climbs through here and CannotReadWorkbook
  // to read "talvesk-batch: cannot read the workbook 'a.xlsx': 'xl/workbook.xml' is not
  // well-formed XML: a tag without a name".
  NotWellFormed,
  // Its text ends in a comma before {what}, so what goes in must read on from there: with
  // InSheetRow it gives "sheet "Staff", row 7: a cell inside a cell".
  InSheet,
  InSheetRow,
  DataInData,
  // Goes into InSheet and not InSheetRow, since a cell outside a row has no row number to show.
  CellOutsideRow,
  SheetTooManyRows,
  RowInRow,
  CellInCell,
  NotARowNumber,
  NotACell,
  BeyondLastColumn,
  NoSharedString,
  NotAStoredNumber,
  // Faults of a part's XML.
  XmlEndsInMarkup,
  XmlEndsInElement,
  XmlMarkupTooLong,
  // A document type declaration is legal in XML in general, but it is reported through
  // NotWellFormed like the faults around it, and the text gives the reason: no workbook has one.
  XmlDocumentType,
  XmlEndTagWithoutName,
  XmlEndTagWithoutStart,
  XmlEndTagMismatch,
  XmlTagWithoutName,
  XmlSlashInTag,
  // The depth of 256 is part of the text, as is the 1 MiB of XmlMarkupTooLong, so the parser's
  // limits and these words have to change together.
  XmlTooDeep,
  XmlAttributeWithoutValue,
  XmlAttributeWithoutQuotes,
  XmlAmpersand,
  XmlUnknownEntity,
  // Faults of the archive.
  DamagedZip,
  // This and ZipNoDirectoryEnd go straight into CannotReadWorkbook: they say that the file is no
  // ZIP archive at all, while DamagedZip says that it is one, but broken.
  ZipTooShort,
  ZipNoDirectoryEnd,
  // DamagedZip puts its {what} in parentheses, so the faults that go into it are worded as short
  // fragments: "a damaged ZIP archive (its directory)".
  ZipDamagedZip64End,
  ZipDamagedDirectory,
  // Like ZipEncrypted and ZipMethod, kept out of DamagedZip: the archive may be intact and still
  // lack the part, or hold it in a form that is not read.
  ZipNoPart,
  ZipEncrypted,
  ZipMethod,
  ZipDamagedHeader,
  ZipPastEnd,
  ZipNotAsDirectory,
  ZipNotInflating,
  // Unlike ZipNotInflating, it does not go into DamagedZip, because a failure to start inflating
  // says nothing about the archive's data.
  ZipCannotStartInflating,
  ZipEndsEarly,
  ZipCannotRead,
  // The run's summary, and the pieces it is made of.
  SummaryRead,
  // This and the other ReadAs messages fill {how} of SummaryRead, not a {what}. That is why they
  // link to themselves: climbing from them does not lead to the summary line.
  ReadAsText,
  ReadAsWorkbook,
  ReadAsNamedSheet,
  ReadAsListSheet,
  // With Tabs and Semicolons, a word for {separator} in ReadAsText: "UTF-8, cells separated by
  // commas".
  Commas,
  Tabs,
  Semicolons,
  SummaryColumns,
  // The pieces of SummaryColumns: this and ColumnTaken go into {items}, ColumnPassed into
  // {passed}, with ListSeparator between entries and NoColumns as the word for an empty list.
  ColumnTakenAs,
  ColumnTaken,
  ColumnPassed,
  ListSeparator,
  NoColumns,
  // Singular and plural are two messages because the table has no rule for number; the caller
  // picks by {count}, this one for exactly 1.
  SummaryUnsavedOne,
  SummaryUnsaved,
  // {inputWrong} and {customRejected} stand in parentheses after {planned}, as parts of it, while
  // {bad} is counted apart. {where} takes WrittenTo or NothingWritten.
  SummaryRows,
  WrittenTo,
  NothingWritten,
  // The command line's.
  SeeHelp,
  // Like the other option faults below, it goes into SeeHelp, which adds a line break and the hint
  // about --help, so the finished message takes two lines.
  TwoInputs,
  TwoOutputs,
  TwoWorkbooks,
  NeedsValue,
  NeedsFileName,
  XlsxNeedsFileName,
  UnknownEncoding,
  UnknownOption,
  OutputAndXlsx,
  // Goes into OfProgram and not SeeHelp, as its text already shows how to call the command.
  NoListGiven,
  // Has to stay the last id: the assertion below takes the number of messages from it, so an id
  // added after it would escape the count.
  PressAnyKey,
};

// Plain literals only, so that the whole table can be built and checked at compile time.
struct BatchMessageText {
  // Not needed to find a row, which goes by position; it is repeated here so that the assertion
  // can compare it with that position.
  BatchMessage id;
  // Climbing from NotACell passes InSheetRow, InSheet and CannotReadWorkbook and stops at
  // OfProgram, which links to itself. A new row's links must also end at such a row, or a loop
  // that climbs them would not end. A row that others link to needs a {what} in its text to
  // receive them.
  BatchMessage within;  // the message this one's text goes into; itself for one that stands alone
  // Must not be empty, since it is what is shown when the Chinese is. Some rows hold Chinese here
  // on purpose, such as PressAnyKey, which then reads the same in either language.
  const char* english;
  // Empty means "" and not a null pointer, so the text can be tested and read without a null
  // check.
  const char* chinese;  // empty: none yet
};

// The array takes its size from its rows, so a forgotten row makes it shorter instead of leaving a
// blank entry; the count in the assertion below relies on this. Being inline, it is one object
// shared by all the sources that include the header.
inline constexpr BatchMessageText kBatchMessages[] = {
    {BatchMessage::AtLine, BatchMessage::AtLine, "{file}:{line}: {what}", ""},
    {BatchMessage::OfFile, BatchMessage::OfFile, "{file}: {what}", ""},
    {BatchMessage::OfProgram, BatchMessage::OfProgram, "talvesk-batch: {what}", ""},
    {BatchMessage::CellPlace, BatchMessage::AtLine, "cell {cell}, column \"{column}\": {what}",
     "单元格{cell}，列“{column}”：{what}"},
    {BatchMessage::ColumnPlace, BatchMessage::AtLine, "column \"{column}\": {what}", "列“{column}”：{what}"},

    {BatchMessage::ReplacedBytes, BatchMessage::AtLine, "bytes that are not {encoding} text",
     "含有不是{encoding}文本的字节"},
    {BatchMessage::UnclosedQuote, BatchMessage::AtLine, "a quoted cell is not closed at the end of the input",
     "引号内的单元格到输入末尾仍未结束"},
    {BatchMessage::NulByte, BatchMessage::AtLine,
     "a NUL byte, which no text holds (a list in UTF-16 without its byte-order mark?)",
     "含有 NUL 字节，不是文本（没有字节顺序标记的 UTF-16？）"},
    {BatchMessage::ExtraCells, BatchMessage::AtLine, "{cells} cells where the header has {width}",
     "有{cells}个单元格，而标题行只有{width}个"},
    {BatchMessage::CellTooLong, BatchMessage::CellPlace,
     "a cell of {characters} characters, more than a worksheet cell's {limit}",
     "单元格有{characters}个字符，超过工作表单元格的{limit}个"},
    {BatchMessage::CellTooLongCountedTwice, BatchMessage::CellPlace,
     "a cell of {characters} characters as a spreadsheet counts them (emoji and other characters beyond U+FFFF "
     "count two), more than a worksheet cell's {limit}",
     "单元格有{characters}个字符（按电子表格的算法，表情符号等 U+FFFF 以上的字符算两个），超过工作表单元格的{limit}个"},
    {BatchMessage::DateNotAmount, BatchMessage::CellPlace, "'{value}' is a date, not an amount",
     "“{value}”是日期，不是金额"},
    {BatchMessage::ErrorValue, BatchMessage::CellPlace, "the error value '{value}', not an amount",
     "错误值“{value}”，不是金额"},
    {BatchMessage::NeverSaved, BatchMessage::CellPlace,
     "a formula whose value was never saved (save the workbook in a spreadsheet)",
     "公式的值未保存（请在电子表格中保存工作簿）"},
    {BatchMessage::NotAnAmount, BatchMessage::CellPlace, "'{value}' is not an amount", "“{value}”不是金额"},
    {BatchMessage::TooLargeAmount, BatchMessage::CellPlace, "'{value}' is too large an amount", "“{value}”金额过大"},
    {BatchMessage::Overflow, BatchMessage::AtLine, "figures too large to plan (they overflow)", "数额过大，无法计算"},
    {BatchMessage::Overlong, BatchMessage::AtLine,
     "a record longer than 1 MiB or 16384 cells (a quote left open?); the rest is not read",
     "记录超过 1 MiB 或 16384 个单元格（引号未关闭？），其后不再读取"},
    {BatchMessage::TooManyRows, BatchMessage::AtLine,
     "more rows than a worksheet's {limit} (the header and totals rows among them); the rest is not read", ""},

    {BatchMessage::HeaderTooLong, BatchMessage::AtLine,
     "a header of {characters} characters, more than a worksheet cell's {limit}", ""},
    {BatchMessage::HeaderTooLongCountedTwice, BatchMessage::AtLine,
     "a header of {characters} characters as a spreadsheet counts them (emoji and other characters beyond U+FFFF "
     "count two), more than a worksheet cell's {limit}",
     ""},
    {BatchMessage::TooManyColumns, BatchMessage::AtLine,
     "{columns} columns with the results, more than a worksheet's {limit}", ""},
    {BatchMessage::PlansFedBack, BatchMessage::AtLine,
     "columns \"{column}\" and \"{other}\" are the planner's own results: this is a plans file, not a staff list "
     "(give the list the plans were made from)",
     ""},
    {BatchMessage::TwoPayItems, BatchMessage::AtLine,
     "column \"{column}\" names two pay items: say which, {item} ({label}) or {other} ({otherLabel})", ""},
    {BatchMessage::NearlyNames, BatchMessage::AtLine,
     "column \"{column}\" nearly names a pay item: did you mean {item}? ({label})", ""},
    {BatchMessage::NamedTwice, BatchMessage::AtLine, "column \"{column}\" appears twice (cells {first} and {second})",
     ""},
    {BatchMessage::NoPayItem, BatchMessage::AtLine,
     "no column names a pay item (wages, 工资总额<工薪>/月, ...): every row would be 输入有误; talvesk-batch --help "
     "lists the columns",
     ""},
    {BatchMessage::NoHeaderRow, BatchMessage::OfFile, "no header row", ""},
    // {cells}: the first few of a header row, each quoted.
    {BatchMessage::NoListSheet, BatchMessage::OfProgram,
     "no sheet of the workbook '{file}' has a header row that names a pay item (wages, 工资总额<工薪>/月, ...); "
     "its sheets:",
     "工作簿“{file}”中没有一张工作表的标题行含有工资项目（wages、工资总额<工薪>/月等）；各工作表如下："},
    {BatchMessage::SheetHeader, BatchMessage::OfFile, "sheet \"{sheet}\", row {row}: {cells}",
     "工作表“{sheet}”第{row}行：{cells}"},
    {BatchMessage::SheetHeaderNearly, BatchMessage::OfFile,
     "sheet \"{sheet}\", row {row}: {cells}; column \"{column}\" nearly names a pay item: did you mean {item}? "
     "({label})",
     "工作表“{sheet}”第{row}行：{cells}；列“{column}”与工资项目的名称只差一两个字：是否应为 {item}（{label}）？"},
    {BatchMessage::HiddenSheetHeader, BatchMessage::OfFile,
     "sheet \"{sheet}\" (hidden, so not read), row {row}: {cells}", "工作表“{sheet}”（已隐藏，故不读取）第{row}行：{cells}"},
    {BatchMessage::SheetWithoutRows, BatchMessage::OfFile, "sheet \"{sheet}\": empty", "工作表“{sheet}”：空白"},

    {BatchMessage::CannotOpen, BatchMessage::OfProgram, "cannot open '{file}': {reason}", ""},
    {BatchMessage::CannotReadList, BatchMessage::OfProgram, "cannot read '{file}': {reason}", ""},
    {BatchMessage::SameFile, BatchMessage::OfProgram,
     "'{target}' is the input '{file}' itself: writing it would replace the list", ""},
    {BatchMessage::WorkbookFromPipe, BatchMessage::OfProgram,
     "'{file}' is a workbook, which cannot be read from a pipe: give its file name", ""},
    {BatchMessage::BinaryWorkbook, BatchMessage::OfProgram,
     "'{file}' is an Excel 97-2003 workbook (.xls), which the planner does not read: open it in a spreadsheet and "
     "save it as an Excel workbook (.xlsx) or as CSV",
     ""},
    {BatchMessage::EncryptedWorkbook, BatchMessage::OfProgram,
     "'{file}' is a workbook protected by a password, which the planner cannot read: open it in a spreadsheet, "
     "remove the password, save it and give it again",
     ""},
    {BatchMessage::CompoundFile, BatchMessage::OfProgram,
     "'{file}' is an Excel 97-2003 workbook (.xls) or a workbook protected by a password (an OLE compound file, "
     "which the planner does not read): an .xls, open it in a spreadsheet and save it as an Excel workbook (.xlsx) "
     "or as CSV; a workbook with a password, remove the password and save it",
     ""},
    // The output's own words, which name the output and give the system's reason.
    {BatchMessage::OutputFailed, BatchMessage::OfProgram, "{reason}", ""},

    {BatchMessage::CannotReadWorkbook, BatchMessage::OfProgram, "cannot read the workbook '{file}': {what}", ""},
    {BatchMessage::NoWorksheet, BatchMessage::CannotReadWorkbook, "the workbook has no worksheet", ""},
    {BatchMessage::NoSuchSheet, BatchMessage::CannotReadWorkbook,
     "the workbook has no worksheet \"{sheet}\" (its sheets: {sheets})", "工作簿中没有工作表“{sheet}”（其工作表：{sheets}）"},
    {BatchMessage::NotWellFormed, BatchMessage::CannotReadWorkbook, "'{part}' is not well-formed XML: {what}", ""},
    {BatchMessage::InSheet, BatchMessage::CannotReadWorkbook, "sheet \"{sheet}\", {what}", ""},
    {BatchMessage::InSheetRow, BatchMessage::InSheet, "row {row}: {what}", ""},
    {BatchMessage::DataInData, BatchMessage::InSheet, "the sheet's data inside itself", ""},
    {BatchMessage::CellOutsideRow, BatchMessage::InSheet, "a cell outside a row", ""},
    {BatchMessage::SheetTooManyRows, BatchMessage::InSheet, "more rows than a worksheet's {limit}", ""},
    {BatchMessage::RowInRow, BatchMessage::InSheetRow, "a row inside a row", ""},
    {BatchMessage::CellInCell, BatchMessage::InSheetRow, "a cell inside a cell", ""},
    {BatchMessage::NotARowNumber, BatchMessage::InSheetRow, "'{value}' is not a row number", ""},
    {BatchMessage::NotACell, BatchMessage::InSheetRow, "'{value}' is not a cell", ""},
    {BatchMessage::BeyondLastColumn, BatchMessage::InSheetRow, "a cell beyond the sheet's last column", ""},
    {BatchMessage::NoSharedString, BatchMessage::InSheetRow, "shared string '{value}' is not in the workbook", ""},
    {BatchMessage::NotAStoredNumber, BatchMessage::InSheetRow, "'{value}' is not a stored number", ""},

    {BatchMessage::XmlEndsInMarkup, BatchMessage::NotWellFormed, "the document ends inside markup or an entity", ""},
    {BatchMessage::XmlEndsInElement, BatchMessage::NotWellFormed, "the document ends inside the element '<{name}>'",
     ""},
    {BatchMessage::XmlMarkupTooLong, BatchMessage::NotWellFormed, "markup longer than 1 MiB", ""},
    {BatchMessage::XmlDocumentType, BatchMessage::NotWellFormed, "a document type declaration, which no workbook has",
     ""},
    {BatchMessage::XmlEndTagWithoutName, BatchMessage::NotWellFormed, "an end tag without a name", ""},
    {BatchMessage::XmlEndTagWithoutStart, BatchMessage::NotWellFormed, "an end tag without its start", ""},
    {BatchMessage::XmlEndTagMismatch, BatchMessage::NotWellFormed,
     "the end tag '</{name}>' does not match the start tag '<{start}>'", ""},
    {BatchMessage::XmlTagWithoutName, BatchMessage::NotWellFormed, "a tag without a name", ""},
    {BatchMessage::XmlSlashInTag, BatchMessage::NotWellFormed, "a '/' inside a tag", ""},
    {BatchMessage::XmlTooDeep, BatchMessage::NotWellFormed, "elements nested deeper than 256", ""},
    {BatchMessage::XmlAttributeWithoutValue, BatchMessage::NotWellFormed, "an attribute without a value", ""},
    {BatchMessage::XmlAttributeWithoutQuotes, BatchMessage::NotWellFormed, "an attribute value without quotes", ""},
    {BatchMessage::XmlAmpersand, BatchMessage::NotWellFormed, "an '&' that begins no entity", ""},
    {BatchMessage::XmlUnknownEntity, BatchMessage::NotWellFormed, "an unknown entity '&{name};'", ""},

    {BatchMessage::DamagedZip, BatchMessage::CannotReadWorkbook, "a damaged ZIP archive ({what})", ""},
    {BatchMessage::ZipTooShort, BatchMessage::CannotReadWorkbook, "not a ZIP archive (too short)", ""},
    {BatchMessage::ZipNoDirectoryEnd, BatchMessage::CannotReadWorkbook, "not a ZIP archive (no end of its directory)",
     ""},
    {BatchMessage::ZipDamagedZip64End, BatchMessage::DamagedZip, "its ZIP64 end record", ""},
    {BatchMessage::ZipDamagedDirectory, BatchMessage::DamagedZip, "its directory", ""},
    {BatchMessage::ZipNoPart, BatchMessage::CannotReadWorkbook, "no part '{part}'", ""},
    {BatchMessage::ZipEncrypted, BatchMessage::CannotReadWorkbook,
     "'{part}' is encrypted (a workbook saved with a password?)", ""},
    {BatchMessage::ZipMethod, BatchMessage::CannotReadWorkbook,
     "'{part}' is compressed by method {method}, not stored or deflated", ""},
    {BatchMessage::ZipDamagedHeader, BatchMessage::DamagedZip, "the header of '{part}'", ""},
    {BatchMessage::ZipPastEnd, BatchMessage::DamagedZip, "'{part}' runs past its end", ""},
    {BatchMessage::ZipNotAsDirectory, BatchMessage::DamagedZip, "'{part}' is not what its directory says", ""},
    {BatchMessage::ZipNotInflating, BatchMessage::DamagedZip, "'{part}' does not inflate", ""},
    {BatchMessage::ZipCannotStartInflating, BatchMessage::CannotReadWorkbook, "cannot start inflating '{part}'", ""},
    {BatchMessage::ZipEndsEarly, BatchMessage::DamagedZip, "'{part}' ends early", ""},
    {BatchMessage::ZipCannotRead, BatchMessage::CannotReadWorkbook, "cannot read '{part}'", ""},

    {BatchMessage::SummaryRead, BatchMessage::OfProgram, "read {file} as {how}", ""},
    {BatchMessage::ReadAsText, BatchMessage::ReadAsText, "{encoding}, cells separated by {separator}", ""},
    {BatchMessage::ReadAsWorkbook, BatchMessage::ReadAsWorkbook, "a workbook (XLSX), its first sheet \"{sheet}\"", ""},
    {BatchMessage::ReadAsNamedSheet, BatchMessage::ReadAsNamedSheet, "a workbook (XLSX), its sheet \"{sheet}\"", ""},
    {BatchMessage::ReadAsListSheet, BatchMessage::ReadAsListSheet,
     "a workbook (XLSX), its sheet \"{sheet}\", the first whose header row names a pay item",
     "Excel 工作簿（XLSX）中第一张标题行含有工资项目的工作表“{sheet}”"},
    {BatchMessage::Commas, BatchMessage::Commas, "commas", ""},
    {BatchMessage::Tabs, BatchMessage::Tabs, "tabs", ""},
    {BatchMessage::Semicolons, BatchMessage::Semicolons, "semicolons", ""},
    {BatchMessage::SummaryColumns, BatchMessage::OfProgram, "columns: pay items {items}; passed through {passed}",
     ""},
    {BatchMessage::ColumnTakenAs, BatchMessage::ColumnTakenAs, "{item} as \"{header}\" ({place})", ""},
    {BatchMessage::ColumnTaken, BatchMessage::ColumnTaken, "{item} ({place})", ""},
    {BatchMessage::ColumnPassed, BatchMessage::ColumnPassed, "\"{header}\" ({place})", ""},
    {BatchMessage::ListSeparator, BatchMessage::ListSeparator, ", ", ""},
    {BatchMessage::NoColumns, BatchMessage::NoColumns, "none", ""},
    {BatchMessage::SummaryUnsavedOne, BatchMessage::OfProgram,
     "formulas whose values were never saved: {count} cell passed through empty (save the workbook in a "
     "spreadsheet to keep them)",
     ""},
    {BatchMessage::SummaryUnsaved, BatchMessage::OfProgram,
     "formulas whose values were never saved: {count} cells passed through empty (save the workbook in a "
     "spreadsheet to keep them)",
     ""},
    {BatchMessage::SummaryRows, BatchMessage::OfProgram,
     "rows: {planned} planned ({inputWrong} with 输入有误, {customRejected} custom plans rejected), {bad} bad; "
     "{where}",
     ""},
    {BatchMessage::WrittenTo, BatchMessage::WrittenTo, "written to {output}", ""},
    {BatchMessage::NothingWritten, BatchMessage::NothingWritten, "nothing written", ""},

    {BatchMessage::SeeHelp, BatchMessage::OfProgram, "{what}\n(talvesk-batch --help 显示用法)", ""},
    {BatchMessage::TwoInputs, BatchMessage::SeeHelp, "more than one input: '{first}' and '{second}'", ""},
    {BatchMessage::TwoOutputs, BatchMessage::SeeHelp, "more than one output: '{first}' and '{second}'", ""},
    {BatchMessage::TwoWorkbooks, BatchMessage::SeeHelp, "more than one --xlsx: '{first}' and '{second}'", ""},
    {BatchMessage::NeedsValue, BatchMessage::SeeHelp, "option {option} needs a value", ""},
    {BatchMessage::NeedsFileName, BatchMessage::SeeHelp, "{option} needs a file name (or - for standard output)",
     ""},
    {BatchMessage::XlsxNeedsFileName, BatchMessage::SeeHelp, "--xlsx needs a file name", ""},
    {BatchMessage::UnknownEncoding, BatchMessage::SeeHelp, "unknown encoding '{value}' (utf-8, gb18030 or auto)", ""},
    {BatchMessage::UnknownOption, BatchMessage::SeeHelp, "unknown option '{option}'", ""},
    {BatchMessage::OutputAndXlsx, BatchMessage::SeeHelp, "-o and --xlsx cannot be used together", ""},
    // Said in Chinese whatever the locale, as --help is.
    {BatchMessage::NoListGiven, BatchMessage::OfProgram,
     "没有给出名单：请写出名单文件的名字，如 talvesk-batch 工资表.xlsx -o 方案.csv（在终端里输入名单时写作 "
     "talvesk-batch -）",
     ""},
    {BatchMessage::PressAnyKey, BatchMessage::PressAnyKey, "按任意键关闭此窗口。", ""},
};

// Every id has its row, in the enum's order, so that a message is found by its id.
static_assert([] {
  // Catches rows out of order: with TwoInputs and TwoOutputs swapped, the first of them no longer
  // equals its position and the build stops. A row left out in the middle shifts all later ones
  // and is caught the same way.
  for (std::size_t i = 0; i < std::size(kBatchMessages); ++i)
    if (static_cast<std::size_t>(kBatchMessages[i].id) != i) return false;
  // The loop looks only at rows that exist, so it would still pass if rows were missing at the
  // end. PressAnyKey is 116, so the table must have 117 rows.
  return std::size(kBatchMessages) == static_cast<std::size_t>(BatchMessage::PressAnyKey) + 1;
}());

// Does no range check, so `id` must be one of the declared names and not a number cast to the
// type. The reference is to the table itself and stays valid for the whole run.
constexpr const BatchMessageText& TextOf(BatchMessage id) { return kBatchMessages[static_cast<std::size_t>(id)]; }
