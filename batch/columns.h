#pragma once
// Which cells of a staff list hold which pay item, found by the header row.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/best_split.h"

// An input column the planner reads: its English key, the window's Chinese
// label, and (for the eleven pay items) the item it fills.
struct InputColumn {
  const char* key;
  const char* label;
  double PayItems::*item;  // nullptr for the two custom figures
};

inline constexpr std::size_t kPayItemCount = 11;
// The pay items in the window's reading order, then the custom figures.
extern const std::array<InputColumn, kPayItemCount + 2> kInputColumns;
inline constexpr std::size_t kCustomMonthly = kPayItemCount;
inline constexpr std::size_t kCustomBonus = kPayItemCount + 1;

inline constexpr int kAbsent = -1;

struct ColumnMap {
  // The cell index of each entry of kInputColumns, or kAbsent.
  std::array<int, kInputColumns.size()> cell;
  std::size_t width;  // the number of header cells
  bool chinese;       // result columns named in Chinese
  bool HasCustom() const { return cell[kCustomMonthly] != kAbsent || cell[kCustomBonus] != kAbsent; }
};

// Maps a header row. A header matches a column when, with blanks around it
// removed, it equals the column's Chinese label, or its English key in any
// case. Headers that match nothing pass through. Result names are Chinese when
// more matched headers are Chinese labels than English keys; with a tie (none
// matched, say) when any header holds a non-ASCII byte. Returns false with
// `problem` set when a column appears twice.
bool MapColumns(std::span<const std::string_view> headers, ColumnMap& map, std::string& problem);
