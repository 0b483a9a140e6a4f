#pragma once
// Which cells of a staff list hold which pay item, found by the header row.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "batch/batch_result.h"
#include "core/pay_items.h"
#include "texts/pay_item_labels.h"

// An input column the planner reads: its English key, its Chinese label, and
// (for the eleven pay items) the item it fills. A pay item's key is the core's
// and its label the one the window shows beside its field.
struct InputColumn {
  const char* key;
  const char* label;
  double PayItems::*item;  // nullptr for the two custom figures
};

inline constexpr std::size_t kCustomMonthly = kPayItemCount;
inline constexpr std::size_t kCustomBonus = kPayItemCount + 1;

// The pay items in the window's reading order, then the custom figures (the
// planner's own columns: the window has no label for them).
inline constexpr std::array<InputColumn, kPayItemCount + 2> kInputColumns = [] {
  std::array<InputColumn, kPayItemCount + 2> columns{};
  for (std::size_t i = 0; i < kPayItemCount; ++i) {
    const PayItem& row = kPayItemTable[i];
    columns[i] = {row.key, LabelOf(row.item), row.item};
  }
  columns[kCustomMonthly] = {"custom_monthly", "自定义月薪", nullptr};
  columns[kCustomBonus] = {"custom_bonus", "自定义年终奖", nullptr};
  return columns;
}();

inline constexpr int kAbsent = -1;

struct ColumnMap {
  // The cell index of each entry of kInputColumns, or kAbsent.
  std::array<int, kInputColumns.size()> cell;
  std::size_t width;  // the number of header cells
  bool chinese;       // result columns named in Chinese
  bool HasCustom() const { return cell[kCustomMonthly] != kAbsent || cell[kCustomBonus] != kAbsent; }
};

// Maps a header row. A header names a column when, both normalized by
// NormalHeader (case, blanks, spaces, underscores and hyphens, full-width
// forms), it equals the column's English key or its Chinese label, the label
// also without its trailing "/月" and without its angle-bracketed part
// (公积金, 工资总额). Headers that name nothing pass through. Result names are
// Chinese when more headers name their column by its label than by its key;
// with a tie when any header holds a non-ASCII byte. Returns false with
// `problem`'s kind, column and parameters set (its line is the caller's) when the headers name two of the planner's own result
// columns or more (annual_income, 生成最佳分配方案 年薪 税前收入, in the same
// forms: plans fed back in; 状态 or status alone is a list's own); when a
// column is named twice; when a header is a slip of a
// name (one edit from a name of three to five characters, two from a longer
// one: houseing_fund, 社宝金), since passed through it would make that item
// 0; when a header names two columns (新教工补贴); and when no header names a
// pay item, since every row would then be planned at 0.
bool MapColumns(std::span<const std::string_view> headers, ColumnMap& map, BatchProblem& problem);

// Whether a header of `headers` names a pay item, as MapColumns reads it (the
// custom figures are none, nor is a slip of a name): a row that may be a
// staff list's header, not a title or a sheet of notes. Cannot fail.
bool NamesAPayItem(std::span<const std::string_view> headers);
