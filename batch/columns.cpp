#include "batch/columns.h"

#include <algorithm>
#include <vector>

#include "spreadsheet/ascii.h"
#include "batch/header_forms.h"
#include "batch/result_columns.h"

namespace {

constexpr std::string_view kPerMonth = "/月";

// A name a header may take, normalized, and the column it names; `label`
// when it is a form of the Chinese label. Two columns may share a form
// (新教工补贴, either subsidy figure without its bracketed part): a header of
// that name names neither, and `other` is the second column.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
struct Name {
  std::string normal;
  std::u32string points;  // of `normal`, for the distance to a header
  std::size_t column;
  bool label;
  std::size_t other;
};

// A label without its angle-bracketed part: 工资总额<工薪>/月 -> 工资总额/月.
std::string WithoutBracket(const std::string& label) {
  const std::size_t open = label.find('<'), close = label.find('>');
  if (open == std::string::npos || close == std::string::npos || close < open) return label;
  return label.substr(0, open) + label.substr(close + 1);
}

// Every name of every column: its key, and its label as it stands, without
// its trailing "/月", without its bracketed part, and without both.
const std::vector<Name>& Names() {
  static const std::vector<Name> names = [] {
    std::vector<Name> all;
    const auto add = [&](std::string normal, std::size_t column, bool label) {
      for (Name& name : all) {
        if (name.normal != normal) continue;
        if (name.column != column) name.other = column;
        return;
      }
      std::u32string points = CodePoints(normal);
      all.push_back({std::move(normal), std::move(points), column, label, kNone});
    };
    for (std::size_t c = 0; c < kInputColumns.size(); ++c) {
      add(NormalHeader(kInputColumns[c].key), c, false);
      const std::string label = NormalHeader(kInputColumns[c].label);
      const std::string monthless =
          label.ends_with(kPerMonth) ? label.substr(0, label.size() - kPerMonth.size()) : label;
      for (const std::string& form : {label, monthless, WithoutBracket(label), WithoutBracket(monthless)})
        add(form, c, true);
    }
    return all;
  }();
  return names;
}

// The name `normal` (a normalized header) is exactly, or null.
const Name* NameOf(std::string_view normal) {
  const Name* match = nullptr;
  for (const Name& name : Names())
    if (name.normal == normal) match = &name;
  return match;
}

// How many edits a header may be from a name and still be taken for a slip
// of it: one for a short name (公积金, wages), two for a longer one; never a
// name of two characters or fewer, which many ordinary headers are near.
std::size_t SlipLimit(const Name& name) {
  const std::size_t length = name.points.size();
  return length <= 2 ? 0 : length <= 5 ? 1 : 2;
}

// The result columns' names as a header may take them (key and Chinese name,
// normalized), each with its column's place in ResultColumns(). The status
// column is not among them: a staff list may well have a 状态 of its own.
struct ResultName {
  std::string normal;
  std::size_t column;
};
const std::vector<ResultName>& ResultNames() {
  static const std::vector<ResultName> names = [] {
    std::vector<ResultName> all;
    for (const ResultColumn& column : ResultColumns())
      for (const char* name : {column.key, column.chinese}) all.push_back({NormalHeader(name), ColumnIndex(column)});
    return all;
  }();
  return names;
}

// Whether `headers` hold two of the planner's own result columns or more:
// plans fed back in, whose results would be written twice and whose totals
// row (合计) planned as a person. One alone may be the list's own column (an
// annual_income from elsewhere).
bool IsPlansHeader(std::span<const std::string_view> headers, BatchProblem& problem) {
  std::vector<std::size_t> columns;
  std::vector<std::string_view> shown;
  for (const std::string_view header : headers) {
    const std::string normal = NormalHeader(header);
    for (const ResultName& name : ResultNames()) {
      if (name.normal != normal || std::find(columns.begin(), columns.end(), name.column) != columns.end()) continue;
      columns.push_back(name.column);
      shown.push_back(Trimmed(header));
    }
  }
  if (columns.size() < 2) return false;
  problem = {BatchMessage::PlansFedBack, 0, {}, std::string(shown[0]), {{"other", std::string(shown[1])}}};
  return true;
}

}  // namespace

bool MapColumns(std::span<const std::string_view> headers, ColumnMap& map, BatchProblem& problem) {
  map.cell.fill(kAbsent);
  map.width = headers.size();
  if (IsPlansHeader(headers, problem)) return false;
  int chinese = 0, english = 0;
  bool nonAscii = false, anyItem = false;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::string_view header = Trimmed(headers[i]);
    for (unsigned char c : header) nonAscii |= c >= 0x80;
    const std::string normal = NormalHeader(header);
    if (normal.empty()) continue;
    const Name* match = NameOf(normal);
    const Name* slip = nullptr;
    std::size_t slipDistance = 0;
    if (!match && CharacterCount(normal) <= kMaxEditText) {
      const std::u32string points = CodePoints(normal);
      for (const Name& name : Names()) {
        const std::size_t limit = SlipLimit(name);
        if (points.size() + limit < name.points.size() || name.points.size() + limit < points.size()) continue;
        const std::size_t distance = EditDistance(points, name.points, limit);
        if (distance <= limit && (!slip || distance < slipDistance)) slip = &name, slipDistance = distance;
      }
    }
    const auto refuse = [&](BatchMessage kind, std::vector<MessageParameter> parameters) {
      problem = {kind, 0, {}, std::string(header), std::move(parameters)};
      return false;
    };
    if (match && match->other != kNone)
      return refuse(BatchMessage::TwoPayItems, {{"item", kInputColumns[match->column].key},
                                                {"label", kInputColumns[match->column].label},
                                                {"other", kInputColumns[match->other].key},
                                                {"otherLabel", kInputColumns[match->other].label}});
    // Passed through, it would be planned as 0: a deduction missed taxes the staff on it.
    if (!match && slip)
      return refuse(BatchMessage::NearlyNames,
                    {{"item", kInputColumns[slip->column].key}, {"label", kInputColumns[slip->column].label}});
    if (!match) continue;
    const std::size_t c = match->column;
    if (map.cell[c] != kAbsent) {
      return refuse(BatchMessage::NamedTwice,
                    {{"first", std::to_string(map.cell[c] + 1)}, {"second", std::to_string(i + 1)}});
    }
    map.cell[c] = static_cast<int>(i);
    anyItem = anyItem || kInputColumns[c].item;
    ++(match->label ? chinese : english);
  }
  if (!anyItem) {
    problem = {BatchMessage::NoPayItem};
    return false;
  }
  map.chinese = chinese != english ? chinese > english : nonAscii;
  return true;
}

bool NamesAPayItem(std::span<const std::string_view> headers) {
  for (const std::string_view header : headers) {
    const Name* name = NameOf(NormalHeader(header));
    if (name && kInputColumns[name->column].item) return true;
  }
  return false;
}
