// The planner's mapping of plans to a workbook's cells, read back from the
// real executable's workbook of the shared plan cases (English and Chinese
// headers) by openpyxl (workbook_cells.py) and by the planner's own reader,
// and held to what the cases say the window shows: the list's own amounts as
// numbers, each figure the number its text shows, with two decimals (rates as
// fractions shown "10.00 %"), the annual taxes on red, the header bold, and a
// totals row of sums of the amounts and figures with their saved values; the
// sheet laid out as a clerk lays one out (named 方案, its columns as wide as
// what they show, the header row and the names frozen, printed landscape on
// pages one wide with the header row on each); and LibreOffice showing the
// command's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "spreadsheet/cell_names.h"
#include "tests/batch/batch_process.h"
#include "tests/batch/plan_case_list.h"
#include "tests/batch/workbook_rows.h"

namespace {

using namespace plan_cases;

// A cell as workbook_cells.py prints it.
struct ReadCell {
  std::string type, value, format;
  bool bold = false;
  std::string fill, saved;
};

std::string Unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain += text[i];
      continue;
    }
    const char next = text[++i];
    plain += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return plain;
}

std::map<std::string, ReadCell> OpenpyxlCells(const ScratchFolder& folder, const std::string& workbook) {
  const std::string command = std::string(PYTHON3) + " " + WORKBOOK_CELLS + " '" + (folder / workbook).string() +
                              "' > '" + (folder / "cells").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::map<std::string, ReadCell> cells;
  std::istringstream lines(ReadFile(folder / "cells"));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(Unescaped(field));
    fields.resize(7);
    cells[fields[0]] = {fields[1], fields[2], fields[3], fields[4] == "1", fields[5], fields[6]};
  }
  return cells;
}

// What a cell must be: nothing, a text, or a number (a formula when
// `formula` is given, `number` its saved value), shown in `format` as
// `shown`.
struct Expected {
  enum { None, Text, Number } kind = None;
  std::string text = {};
  double number = 0;
  std::string format = "General";
  bool bold = false;
  bool red = false;
  std::string formula = {};
  std::string shown = {};
};

Expected TextCell(const std::string& text, bool bold = false) {
  if (text.empty()) return {};
  return {.kind = Expected::Text, .text = text, .bold = bold, .shown = text};
}

// A figure as the window's text shows it ("60000.00", "10.00 %", a rate the
// fraction 0.1), or none.
Expected Figure(const std::string& shown, bool red) {
  if (shown.empty()) return {};
  const bool rate = shown.ends_with(" %");
  const double number = std::strtod(shown.c_str(), nullptr);
  return {.kind = Expected::Number, .number = rate ? number / 100 : number, .format = rate ? "0.00 %" : "0.00",
          .red = red, .shown = shown};
}

std::string General(double number) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.10G", number);
  return shown;
}

// A typed amount: a number of General format, or none.
Expected Amount(const char* typed) {
  if (!typed || !*typed) return {};
  const double number = std::strtod(typed, nullptr);
  return {.kind = Expected::Number, .number = number, .shown = General(number)};
}

// How many digits wide a text shows: a CJK ideograph or punctuation mark
// (three UTF-8 bytes from E3 to E9, or the full-width forms of EF BC and
// EF BD) as two.
double DigitsWide(const std::string& text) {
  double digits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    const bool wide = (c >= 0xE3 && c <= 0xE9) ||
                      (c == 0xEF && i + 1 < text.size() && (text[i + 1] == '\xBC' || text[i + 1] == '\xBD'));
    digits += wide ? 2 : 1;
  }
  return digits;
}

// The sheet's own as compare_workbooks.py --layout prints it, by name.
std::map<std::string, std::string> OpenpyxlLayout(const ScratchFolder& folder, const std::string& workbook) {
  const std::string command = std::string(COMPARE_WORKBOOKS) + " --layout '" + (folder / workbook).string() +
                              "' > '" + (folder / "layout").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::map<std::string, std::string> layout;
  std::istringstream lines(ReadFile(folder / "layout"));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) layout[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return layout;
}

// Every column at least as wide as its widest cell shows (a bold one a tenth
// wider), and no more than a few digits wider; a column of long texts (the
// cases' names) 60 digits wide, no more.
void ExpectFittedWidths(const std::map<std::string, std::string>& layout,
                        const std::map<std::string, Expected>& expected) {
  std::map<std::string, double> need;
  for (const auto& [place, cell] : expected) {
    const std::string letters = place.substr(0, place.find_first_of("0123456789"));
    need[letters] = std::max(need[letters], DigitsWide(cell.shown) * (cell.bold ? 1.1 : 1));
  }
  for (const auto& [letters, digits] : need) {
    SCOPED_TRACE(letters);
    const auto width = layout.find("width " + letters);
    ASSERT_NE(width, layout.end());
    const double stored = std::strtod(width->second.c_str(), nullptr);
    EXPECT_GE(stored, std::min(digits + 1, 60.0));
    EXPECT_LE(stored, std::min(digits, 60.0) + 3);
  }
}

// The window shows the annual taxes on red; rates and quick deductions are not summed.
bool OnRed(const std::string& key) { return key == "best_annual_tax" || key == "plan_annual_tax"; }
bool Summed(const std::string& key) { return !key.ends_with("_rate") && !key.ends_with("_deduction"); }

// A total as a "0.00" cell shows it.
std::string FormatFigure(double number) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", number);
  return shown;
}

// Whether the planner's reader gives `number` as `read`: as a General cell
// shows it, to 15 significant digits (and -0 as 0).
bool ReadAs(const std::string& read, double number) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.15G", number);
  return !read.empty() && std::strtod(read.c_str(), nullptr) == std::strtod(shown, nullptr);
}

void CheckPlansWorkbook(bool chinese) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", PlanCaseList(chinese));
  const CommandRun run = RunBatch(folder, {"staff.csv", "--xlsx", "plans.xlsx"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<std::string, ReadCell> cells = OpenpyxlCells(folder, "plans.xlsx");
  const std::vector<ReadRow> rows = ReadWorkbookRows(folder / "plans.xlsx");
  const std::vector<const PlanCase*> cases = PlannableCases();
  ASSERT_EQ(rows.size(), cases.size() + 2);  // the header, a row a case, the totals

  // Every column by its header, each header bold.
  std::vector<std::string> keys{"name"};
  for (const char* key : kEntryKeys) keys.push_back(key);
  keys.insert(keys.end(), {"custom_monthly", "custom_bonus"});
  keys.insert(keys.end(), kBestKeys.begin(), kBestKeys.end());
  keys.insert(keys.end(), kPlanKeys.begin(), kPlanKeys.end());
  keys.push_back("status");
  const std::size_t inputs = 3 + kEntryKeys.size();
  std::map<std::string, Expected> expected;
  for (std::size_t column = 0; column < keys.size(); ++column) {
    const std::string& key = keys[column];
    const std::string name = column == 0   ? (chinese ? "姓名" : "name")
                             : column < inputs ? InputName(key, chinese)
                                               : ResultName(key, chinese);
    expected[ColumnLetters(column) + "1"] = TextCell(name, true);
  }
  // A row a case.
  const std::string last = std::to_string(cases.size() + 1);
  for (std::size_t row = 0; row < cases.size(); ++row) {
    const PlanCase& c = *cases[row];
    const std::string number = std::to_string(row + 2);
    const auto at = [&](std::size_t column) -> Expected& { return expected[ColumnLetters(column) + number]; };
    at(0) = TextCell(c.name);
    for (std::size_t i = 0; i < kEntryKeys.size(); ++i) at(1 + i) = Amount(c.entries[i]);
    at(inputs - 2) = Amount(c.customMonthly);
    at(inputs - 1) = Amount(c.customBonus);
    for (std::size_t i = 0; i < kBestKeys.size(); ++i) at(inputs + i) = Figure(c.best[i], OnRed(kBestKeys[i]));
    for (std::size_t i = 0; i < kPlanKeys.size(); ++i)
      at(inputs + kBestKeys.size() + i) = Figure(c.plan[i], OnRed(kPlanKeys[i]));
    at(keys.size() - 1) = TextCell(StatusOf(c));
  }
  // The totals: each summed figure's column from the first plan to the last,
  // its sum saved, in the order the rows come.
  const std::string totals = std::to_string(cases.size() + 2);
  // The list's own amounts are summed as well, shown as typed.
  expected["A" + totals] = TextCell(chinese ? "合计" : "Total", true);
  for (std::size_t column = 1; column + 1 < keys.size(); ++column) {
    const bool input = column < inputs;
    if (!input && !Summed(keys[column])) continue;
    const std::string letters = ColumnLetters(column);
    double sum = 0;
    for (std::size_t row = 2; row < cases.size() + 2; ++row) {
      const Expected& figure = expected[letters + std::to_string(row)];
      if (figure.kind == Expected::Number) sum += figure.number;
    }
    expected[letters + totals] = {.kind = Expected::Number, .number = sum, .format = input ? "General" : "0.00",
                                  .bold = true, .red = OnRed(keys[column]),
                                  .formula = "=SUM(" + letters + "2:" + letters + last + ")",
                                  .shown = input ? General(sum) : FormatFigure(sum)};
  }

  std::size_t present = 0;
  for (const auto& [place, want] : expected) {
    SCOPED_TRACE(place);
    std::size_t column;
    long row;
    ASSERT_TRUE(ReadCellReference(place, column, row));
    const ReadRow& ours = rows[static_cast<std::size_t>(row - 1)];
    const std::string read = column < ours.size() ? ours[column].first : "";
    const auto found = cells.find(place);
    if (want.kind == Expected::None) {
      EXPECT_EQ(found, cells.end()) << found->second.value;
      EXPECT_EQ(read, "");
      continue;
    }
    ++present;
    ASSERT_NE(found, cells.end());
    const ReadCell& cell = found->second;
    if (want.kind == Expected::Text) {
      EXPECT_EQ(cell.type, "s");
      EXPECT_EQ(cell.value, want.text);
      EXPECT_EQ(read, want.text);
    } else if (want.formula.empty()) {
      EXPECT_EQ(cell.type, "n");
      EXPECT_EQ(std::strtod(cell.value.c_str(), nullptr), want.number) << cell.value;
      EXPECT_TRUE(ReadAs(read, want.number)) << read;
    } else {
      EXPECT_EQ(cell.type, "f");
      EXPECT_EQ(cell.value, want.formula);
      EXPECT_EQ(std::strtod(cell.saved.c_str(), nullptr), want.number) << cell.saved;
      EXPECT_TRUE(ReadAs(read, want.number)) << read;
    }
    EXPECT_EQ(cell.format, want.format);
    EXPECT_EQ(cell.bold, want.bold);
    EXPECT_EQ(cell.fill, want.red ? "FFFF0000" : "");
  }
  EXPECT_EQ(cells.size(), present) << "cells beyond the plans";

  // The sheet's own: the names column frozen beside the header row.
  const std::map<std::string, std::string> layout = OpenpyxlLayout(folder, "plans.xlsx");
  const std::map<std::string, std::string> sheet{{"name", "方案"},
                                                 {"frozen pane", "B2"},
                                                 {"orientation", "landscape"},
                                                 {"fitted to pages", "True"},
                                                 {"pages wide", "1"},
                                                 {"pages tall", "0"},
                                                 {"rows on every page", "$1:$1"}};
  for (const auto& [what, value] : sheet) {
    const auto found = layout.find(what);
    EXPECT_TRUE(found != layout.end() && found->second == value) << what;
  }
  ExpectFittedWidths(layout, expected);
}

TEST(PlansWorkbook, EnglishHeadersReadBackAsTheWindowShowsThePlans) { CheckPlansWorkbook(false); }
TEST(PlansWorkbook, ChineseHeadersReadBackAsTheWindowShowsThePlans) { CheckPlansWorkbook(true); }

// The widths are measured on the first rows, kept until then: a list longer
// than they are comes back whole and in order, its long name past them does
// not widen the names' column, and its totals' column is wide enough for its
// sums.
TEST(PlansWorkbook, ALongListIsMeasuredByItsFirstRowsAndWrittenWhole) {
  constexpr int kRows = 250, kLongRow = 200;
  const std::string longName(40, 'x');
  std::string list = "name,wages\n";
  for (int row = 1; row <= kRows; ++row)
    list += (row == kLongRow ? longName : "n" + std::to_string(row)) + "," + std::to_string(1000 * row) + "\n";
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", list);
  const CommandRun run = RunBatch(folder, {"staff.csv", "--xlsx", "plans.xlsx"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ReadRow> rows = ReadWorkbookRows(folder / "plans.xlsx");
  ASSERT_EQ(rows.size(), kRows + 2u);
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(rows[row][0].first, row == kLongRow ? longName : "n" + std::to_string(row)) << row;
    EXPECT_EQ(rows[row][1].first, std::to_string(1000 * row)) << row;
  }
  const std::string total = std::to_string(1000 * kRows * (kRows + 1) / 2);  // 31375000
  EXPECT_EQ(rows[kRows + 1][1].first, total);
  const std::map<std::string, std::string> layout = OpenpyxlLayout(folder, "plans.xlsx");
  EXPECT_LT(std::strtod(layout.at("width A").c_str(), nullptr), 10);
  EXPECT_GE(std::strtod(layout.at("width B").c_str(), nullptr), DigitsWide(total) * 1.1 + 1);
  EXPECT_EQ(layout.at("frozen pane"), "B2");
}

// A list whose first column is a pay item: only the header row frozen (the
// figures scroll with the amounts), and the totals' label in the status column,
// the first column holding its sum.
TEST(PlansWorkbook, AListBeginningWithAnAmountFreezesTheHeaderAlone) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", "wages,name\n5000,a\n7000,b\n");
  const CommandRun run = RunBatch(folder, {"staff.csv", "--xlsx", "plans.xlsx"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(OpenpyxlLayout(folder, "plans.xlsx").at("frozen pane"), "A2");
  const std::vector<ReadRow> rows = ReadWorkbookRows(folder / "plans.xlsx");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3][0].first, "12000");
  EXPECT_EQ(rows[3].back().first, "Total");
  EXPECT_EQ(rows[3].size(), rows[0].size());
}

// LibreOffice, where it is installed, opens the plans workbook and shows each
// figure as the command's CSV writes it, the header and the names and
// statuses the same, and works the totals out to the sums of the figures.
TEST(PlansWorkbook, LibreOfficeShowsTheCommandsFigures) {
  if (std::system("command -v soffice >/dev/null") != 0) GTEST_SKIP() << "no LibreOffice (soffice) to open a workbook";
  ScratchFolder folder, profile, shown;
  WriteFile(folder / "staff.csv", PlanCaseList(true));
  ASSERT_EQ(RunBatch(folder, {"staff.csv", "--xlsx", "plans.xlsx"}).status, 0);
  ASSERT_EQ(RunBatch(folder, {"staff.csv", "-o", "plans.csv"}).status, 0);
  // Cells as shown, in UTF-8, commas apart; a profile of its own, so that
  // runs side by side do not share one; a generous time for a busy machine.
  const std::string command = "timeout 600 soffice -env:UserInstallation=file://" + profile.path().string() +
                              " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,"
                              "true' --outdir '" + shown.path().string() + "' '" + (folder / "plans.xlsx").string() +
                              "' > '" + (profile / "log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(profile / "log");
  const auto ours = CsvRecordsOf(ReadFile(folder / "plans.csv"));
  const auto office = CsvRecordsOf(ReadFile(shown / "plans.csv"));
  ASSERT_EQ(office.size(), ours.size() + 1);  // and the totals

  const std::size_t inputs = 3 + kEntryKeys.size();
  const std::size_t width = ours[0].size();
  std::vector<double> sums(width, 0);
  for (std::size_t row = 0; row < ours.size(); ++row) {
    SCOPED_TRACE(row);
    ASSERT_EQ(office[row].size(), width);
    for (std::size_t column = 0; column < width; ++column) {
      // A spreadsheet has no negative zero: the window's "-0.00" shows as 0.00.
      const std::string figure = ours[row][column] == "-0.00" ? "0.00" : ours[row][column];
      if (row == 0 || column == 0 || column >= inputs) EXPECT_EQ(office[row][column], figure) << column;
      // The list's amounts as typed: the same numbers.
      else EXPECT_EQ(std::strtod(office[row][column].c_str(), nullptr), std::strtod(figure.c_str(), nullptr));
      if (row > 0) sums[column] += std::strtod(figure.c_str(), nullptr);
    }
  }
  const std::vector<std::string>& totals = office.back();
  EXPECT_EQ(totals[0], "合计");
  std::vector<std::string> results(kBestKeys.begin(), kBestKeys.end());
  results.insert(results.end(), kPlanKeys.begin(), kPlanKeys.end());
  ASSERT_EQ(inputs + results.size() + 1, width);
  for (std::size_t column = 1; column + 1 < width; ++column) {
    SCOPED_TRACE(column);
    if (column < inputs) EXPECT_EQ(totals[column], General(sums[column]));
    else EXPECT_EQ(totals[column], Summed(results[column - inputs]) ? FormatFigure(sums[column]) : "");
  }
}

}  // namespace
