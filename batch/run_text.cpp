/*
 * Turns a finished run's result, and single problems, into message text in the chosen language.
 * SummaryLines first settles how the input was read, then adds the columns, the unsaved formulas
 * and the row counts, leaving out what doesn't apply; ColumnsLine and SeparatorText supply pieces
 * of those lines. All wording comes from MessageText, so the code here only picks a message and
 * fills its named parameters. Nothing is kept between calls.
 */
#include "batch/run_text.h"

#include "batch/columns.h"
#include "spreadsheet/ascii.h"

namespace {

std::string Text(BatchMessage id, std::vector<MessageParameter> parameters, Language language) {
  return MessageText(id, parameters, language);
}

// A character that is neither tab nor semicolon is named as commas, so a new separator needs its
// own case here.
std::string SeparatorText(char separator, Language language) {
  const BatchMessage name = separator == '\t'  ? BatchMessage::Tabs
                            : separator == ';' ? BatchMessage::Semicolons
                                               : BatchMessage::Commas;
  return Text(name, {}, language);
}

// The columns' line: each header by its place, a pay item's by its key (and
// its header where that is not the key itself), the others by their header.
std::string ColumnsLine(const std::vector<ColumnReport>& columns, Language language) {
  // Two lists built in one pass, each keeping the order of `columns`: `items` for columns with an
  // input index of 0 or more, `passed` for those with a negative one.
  std::string items, passed;
  const std::string separator = Text(BatchMessage::ListSeparator, {}, language);
  for (const ColumnReport& column : columns) {
    const bool item = column.input >= 0;
    std::string& list = item ? items : passed;
    if (!list.empty()) list += separator;
    std::vector<MessageParameter> parameters = {{"header", OneLine(column.header)},
                                                {"place", std::to_string(column.place)}};
    BatchMessage shown = BatchMessage::ColumnPassed;
    if (item) {
      // `input` indexes kInputColumns, so this lookup is only valid inside the `item` branch. With
      // a key of "wages", a header "wages" gives ColumnTaken, while "salary" gives ColumnTakenAs.
      const char* key = kInputColumns[static_cast<std::size_t>(column.input)].key;
      parameters.push_back({"item", key});
      // A label, or another form of the key.
      shown = Trimmed(column.header) != key ? BatchMessage::ColumnTakenAs : BatchMessage::ColumnTaken;
    }
    list += Text(shown, std::move(parameters), language);
  }
  // An empty list is replaced by the NoColumns text, so neither parameter of the sentence is left
  // blank.
  const std::string none = Text(BatchMessage::NoColumns, {}, language);
  return Text(BatchMessage::SummaryColumns,
              {{"items", items.empty() ? none : items}, {"passed", passed.empty() ? none : passed}}, language);
}

}  // namespace

std::string ProblemText(const BatchProblem& problem, std::string_view inputName, Language language, bool framed) {
  // Copied because `problem` is const; its own parameters come first, and the place is added to
  // them whether or not the text is framed.
  std::vector<MessageParameter> parameters = problem.parameters;
  parameters.push_back({"file", std::string(inputName)});
  parameters.push_back({"line", std::to_string(problem.line)});
  parameters.push_back({"cell", problem.cell});
  parameters.push_back({"column", problem.column});
  return MessageText(problem.kind, parameters, language, framed);
}

std::vector<std::string> SummaryLines(const BatchResult& result, Language language) {
  std::vector<std::string> lines;
  if (!result.read) return lines;
  const InputRead& read = *result.read;
  // For a workbook, `named` wins over `passedBy`: a sheet not asked for by name with passedBy 2
  // gives ReadAsListSheet, with 0 ReadAsWorkbook. Encoding and separator are given for text input
  // only.
  const std::string how =
      read.workbook ? Text(read.named           ? BatchMessage::ReadAsNamedSheet
                           : read.passedBy > 0 ? BatchMessage::ReadAsListSheet
                                               : BatchMessage::ReadAsWorkbook,
                           {{"sheet", read.sheet}}, language)
                    : Text(BatchMessage::ReadAsText,
                           {{"encoding", EncodingName(read.encoding)}, {"separator", SeparatorText(read.separator, language)}},
                           language);
  lines.push_back(Text(BatchMessage::SummaryRead, {{"file", result.inputName}, {"how", how}}, language));
  if (!result.columns.empty()) lines.push_back(ColumnsLine(result.columns, language));
  const BatchCounts& counts = result.counts;
  if (counts.unsaved > 0)
    lines.push_back(Text(counts.unsaved == 1 ? BatchMessage::SummaryUnsavedOne : BatchMessage::SummaryUnsaved,
                         {{"count", std::to_string(counts.unsaved)}}, language));
  // `written` must be tested before `output`: an empty output name means standard output only when
  // something was written.
  const std::string where = !result.written         ? Text(BatchMessage::NothingWritten, {}, language)
                            : result.output.empty() ? Text(BatchMessage::WrittenToStandard, {}, language)
                                                    : Text(BatchMessage::WrittenTo, {{"output", result.output}}, language);
  // Added for every input that was read, even with all counts zero, so the summary then has two to
  // four lines.
  lines.push_back(Text(BatchMessage::SummaryRows,
                       {{"planned", std::to_string(counts.planned)},
                        {"inputWrong", std::to_string(counts.inputWrong)},
                        {"customRejected", std::to_string(counts.customRejected)},
                        {"bad", std::to_string(counts.bad)},
                        {"where", where}},
                       language));
  return lines;
}
