// The shared cases through the real executable: every case one employee of one
// staff list, with English and with Chinese headers; every figure must be the
// window's text for the same entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/result_columns.h"
#include "tests/batch/batch_process.h"
#include "tests/batch/plan_case_list.h"

namespace {

using namespace plan_cases;

void CheckCases(bool chinese) {
  ScratchFolder folder;
  WriteFile(folder / "staff.csv", PlanCaseList(chinese));
  const CommandRun run = RunBatch(folder, {"staff.csv"});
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
    EXPECT_EQ(CellOf(records, row, ResultName(kStatusKey, chinese)), StatusOf(c));
  }
}

TEST(PlanCases, EnglishHeadersGiveTheWindowsTexts) { CheckCases(false); }
TEST(PlanCases, ChineseHeadersGiveTheWindowsTexts) { CheckCases(true); }

}  // namespace
