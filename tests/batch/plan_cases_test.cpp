// The shared cases through the real executable: every case one employee of one
// staff list, with English and with Chinese headers; every figure must be the
// window's text for the same entries.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/columns.h"
#include "batch/result_columns.h"
#include "tests/batch/batch_process.h"
#include "tests/shared/plan_cases.h"

namespace {

using namespace plan_cases;

// The header name of an input column or a result column in the chosen language.
std::string InputName(const std::string& key, bool chinese) {
  for (const InputColumn& column : kInputColumns)
    if (key == column.key) return chinese ? column.label : column.key;
  ADD_FAILURE() << key;
  return key;
}
std::string ResultName(const std::string& key, bool chinese) {
  for (const ResultColumn& column : ResultColumns())
    if (key == column.key) return chinese ? column.chinese : column.key;
  if (key == kStatusKey) return chinese ? kStatusChinese : kStatusKey;
  ADD_FAILURE() << key;
  return key;
}

// The window shows a figure beyond the double range as 1.#J; the planner
// refuses such a row instead (a wrong figure must not pass as a plan), so
// those cases are the hostile lists' to test.
bool Plannable(const PlanCase& c) {
  for (const char* figure : c.best)
    if (std::string_view(figure).find('#') != std::string_view::npos) return false;
  return true;
}

std::vector<const PlanCase*> PlannableCases() {
  std::vector<const PlanCase*> cases;
  for (const PlanCase& c : kPlanCases)
    if (Plannable(c)) cases.push_back(&c);
  return cases;
}

std::string StaffList(bool chinese) {
  std::string csv = chinese ? "姓名" : "name";
  for (const char* key : kEntryKeys) csv += "," + InputName(key, chinese);
  csv += "," + InputName("custom_monthly", chinese) + "," + InputName("custom_bonus", chinese) + "\r\n";
  for (const PlanCase* plannable : PlannableCases()) {
    const PlanCase& c = *plannable;
    csv += std::string("\"") + c.name + "\"";
    for (const char* entry : c.entries) csv += std::string(",") + entry;
    csv += std::string(",") + (c.customMonthly ? c.customMonthly : "") + "," + (c.customBonus ? c.customBonus : "");
    csv += "\r\n";
  }
  return csv;
}

void CheckCases(bool chinese) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", StaffList(chinese));
  const BatchResult run = RunBatch(folder, {"staff.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.problems, "");
  const auto records = CsvRecordsOf(run.out);
  const std::vector<const PlanCase*> cases = PlannableCases();
  ASSERT_EQ(records.size(), cases.size() + 1);
  for (std::size_t row = 0; row < cases.size(); ++row) {
    const PlanCase& c = *cases[row];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(records[row + 1][0], c.name);  // passed through in place
    for (std::size_t i = 0; i < kBestKeys.size(); ++i)
      EXPECT_EQ(CellOf(records, row, ResultName(kBestKeys[i], chinese)), c.best[i]) << kBestKeys[i];
    for (std::size_t i = 0; i < kPlanKeys.size(); ++i)
      EXPECT_EQ(CellOf(records, row, ResultName(kPlanKeys[i], chinese)), c.plan[i]) << kPlanKeys[i];
    // The window's two messages, one after the other, kept apart as a row's problems are.
    const std::string status = std::string(c.firstBox ? c.firstBox : "") + (c.firstBox && c.secondBox ? "; " : "") +
                               (c.secondBox ? c.secondBox : "");
    EXPECT_EQ(CellOf(records, row, ResultName(kStatusKey, chinese)), status);
  }
}

TEST(PlanCases, EnglishHeadersGiveTheWindowsTexts) { CheckCases(false); }
TEST(PlanCases, ChineseHeadersGiveTheWindowsTexts) { CheckCases(true); }

}  // namespace
