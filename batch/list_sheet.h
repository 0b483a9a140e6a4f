#pragma once
// Which worksheet of a workbook holds the staff list: the first visible one
// whose header row names a pay item (NamesAPayItem), so that a sheet of notes
// (说明) before the list, an empty sheet or a hidden one is passed by.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/batch_result.h"
#include "spreadsheet/workbook_reader.h"

class ListSheet final : public SheetChooser {
 public:
  bool Takes(const SheetOffered& sheet, const CellRow* header) override;

  // The sheets passed by before the one taken (or all, when none was).
  std::size_t passedBy() const { return seen_.size(); }

  // The problems that tell a workbook none of whose sheets was taken, for
  // its reader's `problem`: the refusal, then each sheet with what its header
  // row held (its first few cells, each shortened), in the workbook's order.
  std::vector<BatchProblem> Refusal(const WorkbookProblem& problem) const;

 private:
  struct Seen {
    std::string name;
    bool hidden;
    long row;           // its header row's number; 0: none
    std::string cells;  // as the message quotes them
    // A header that nearly names a pay item (houseing_fund), as the planner
    // finds it, and the item and its label; none when none does.
    std::string slip;
    std::vector<MessageParameter> item;
  };
  std::vector<Seen> seen_;
};
