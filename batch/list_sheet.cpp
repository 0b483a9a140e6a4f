#include "batch/list_sheet.h"

#include "batch/columns.h"
#include "batch/input_faults.h"
#include "spreadsheet/ascii.h"

namespace {

// So many of a header row's cells are shown, each of at most so many
// characters: enough to tell a title or a sheet of notes from a list, and a
// message that stays a line.
constexpr std::size_t kCellsShown = 5, kCharactersShown = 20;

// `text` cut after kCharactersShown characters, an ellipsis marking the cut.
std::string Shortened(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
    if (starts && characters++ == kCharactersShown) return std::string(text.substr(0, at)) + "…";
  }
  return std::string(text);
}

// The row's cells that are not blank, the first few, each quoted.
std::string CellsShown(const CellRow& header) {
  std::string shown;
  std::size_t count = 0;
  for (const std::string_view cell : header.cells) {
    if (IsAllBlank(cell)) continue;
    if (!shown.empty()) shown += ", ";
    if (count++ == kCellsShown) return shown + "…";
    shown += "\"" + OneLine(Shortened(Trimmed(cell))) + "\"";
  }
  return shown;
}

}  // namespace

bool ListSheet::Takes(const SheetOffered& sheet, const CellRow* header) {
  // A hidden sheet is one the clerk does not see (a template, last year's
  // list): read only when it is asked for by its name.
  if (header && !sheet.hidden && NamesAPayItem(header->cells)) return true;
  seen_.push_back({std::string(sheet.name), sheet.hidden, header ? header->line : 0,
                   header ? CellsShown(*header) : std::string(), {}, {}});
  // A slip of a pay item's name is no pay item (a title such as 工资总表 is
  // one edit from 工资总额), but where no sheet is taken it is most likely
  // why: the message says it as the planner would.
  ColumnMap map;
  BatchProblem problem{BatchMessage::NoPayItem};
  if (header && !sheet.hidden && !MapColumns(header->cells, map, problem) &&
      problem.kind == BatchMessage::NearlyNames) {
    seen_.back().slip = std::move(problem.column);
    seen_.back().item = std::move(problem.parameters);
  }
  return false;
}

std::vector<BatchProblem> ListSheet::Refusal(const WorkbookProblem& problem) const {
  std::vector<BatchProblem> problems = {WorkbookRefusal(problem)};
  for (const Seen& sheet : seen_) {
    BatchProblem told{sheet.row == 0         ? BatchMessage::SheetWithoutRows
                      : sheet.hidden         ? BatchMessage::HiddenSheetHeader
                      : !sheet.slip.empty()  ? BatchMessage::SheetHeaderNearly
                                             : BatchMessage::SheetHeader,
                      0, {}, sheet.slip, {{"sheet", sheet.name}}};
    if (sheet.row != 0) {
      told.parameters.push_back({"row", std::to_string(sheet.row)});
      told.parameters.push_back({"cells", sheet.cells});
    }
    told.parameters.insert(told.parameters.end(), sheet.item.begin(), sheet.item.end());
    problems.push_back(std::move(told));
  }
  return problems;
}
