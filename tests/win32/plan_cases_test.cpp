// The cases shared with the batch planner and the Qt window, typed into the real
// window under the Win32 dialog manager: each in a fresh window, the best plan's
// button, then the custom plan's once. The Windows C++ runtime must not move a digit.
#include "tests/shared/plan_cases.h"
#include "tests/win32/window_fixture.h"

using namespace plan_cases;

namespace {

class PlanCases : public CalculatorWindow, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PlanCases, ShowTheSameTexts) {
  const PlanCase& c = kPlanCases[GetParam()];
  Opened();
  for (std::size_t i = 0; i < kEntryControls.size(); ++i) TypeInto(kEntryControls[i], c.entries[i]);
  Press(IDC_CALC_BEST, c.firstBox).Do([this, &c] {
    for (std::size_t i = 0; i < kBestControls.size(); ++i)
      EXPECT_EQ(Field(kBestControls[i]), c.best[i]) << "field " << kBestControls[i];
    if (!c.customMonthly) {
      for (int id : kPlanControls) EXPECT_EQ(Field(id), "") << "field " << id;
    }
  });
  if (c.customMonthly) {
    TypeInto(IDC_CUSTOM_MONTHLY_SALARY, c.customMonthly);
    TypeInto(IDC_CUSTOM_BONUS, c.customBonus);
    Press(IDC_CALC_CUSTOM, c.secondBox).Do([this, &c] {
      for (std::size_t i = 0; i < kPlanControls.size(); ++i) {
        // A refused split leaves the two typed fields as typed and the rest empty.
        std::string expected = c.plan[i];
        if (c.secondBox && kPlanControls[i] == IDC_CUSTOM_MONTHLY_SALARY) expected = c.customMonthly;
        if (c.secondBox && kPlanControls[i] == IDC_CUSTOM_BONUS) expected = c.customBonus;
        EXPECT_EQ(Field(kPlanControls[i]), expected) << "field " << kPlanControls[i];
      }
    });
  }
  CloseWithEsc();
  EXPECT_EQ(script.Run(dlg), IDCANCEL);
}

std::string CaseName(const ::testing::TestParamInfo<std::size_t>& info) {
  return "case" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(SharedWithTheBatchPlanner, PlanCases, ::testing::Range<std::size_t>(0, std::size(kPlanCases)),
                         CaseName);

}  // namespace
