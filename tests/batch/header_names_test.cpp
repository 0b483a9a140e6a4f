// Every column name a staff list may use today and every result column name the
// planner writes today, written out here rather than read from the program:
// the names follow the window's labels, so a label changed in the window must
// not silently stop the planner reading lists that use the old one (keep the
// old name as an alias) nor rename what it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/batch/batch_process.h"

namespace {

struct ColumnName {
  const char* key;
  const char* chinese;
};

// The input columns, in the order of the lists below.
constexpr ColumnName kInputNames[] = {
    {"wages", "工资总额<工薪>/月"},
    {"corvish_allowance", "Corvish津贴/月"},
    {"office_remuneration", "机关酬金/月"},
    {"government_allowance", "政府津贴/月"},
    {"housing_fund", "公积金/月"},
    {"social_security", "社保金/月"},
    {"insurance", "保险金/月"},
    {"communication_subsidy", "通讯补贴/月"},
    {"department_remuneration", "部门酬金<预计>/月"},
    {"subsidy_per_month", "新教工补贴<金额>/月"},
    {"subsidy_months", "新教工补贴<预计发放总月份>"},
    {"custom_monthly", "自定义月薪"},
    {"custom_bonus", "自定义年终奖"},
};

// The shorter forms of the labels that lists use too: without "/月", without
// the part in angle brackets, or without both ("新教工补贴" alone names both
// subsidy figures and is refused).
constexpr ColumnName kShortLabels[] = {
    {"wages", "工资总额<工薪>"},
    {"wages", "工资总额/月"},
    {"wages", "工资总额"},
    {"corvish_allowance", "Corvish津贴"},
    {"office_remuneration", "机关酬金"},
    {"government_allowance", "政府津贴"},
    {"housing_fund", "公积金"},
    {"social_security", "社保金"},
    {"insurance", "保险金"},
    {"communication_subsidy", "通讯补贴"},
    {"department_remuneration", "部门酬金<预计>"},
    {"department_remuneration", "部门酬金/月"},
    {"department_remuneration", "部门酬金"},
    {"subsidy_per_month", "新教工补贴<金额>"},
    {"subsidy_per_month", "新教工补贴/月"},
};

// The result columns, in the order they are written.
constexpr ColumnName kResultNames[] = {
    {"annual_income", "生成最佳分配方案 年薪 税前收入"},
    {"best_monthly", "生成最佳分配方案 月薪 税前收入"},
    {"best_bonus", "生成最佳分配方案 年终奖 税前收入"},
    {"best_monthly_tax", "生成最佳分配方案 月薪 扣税金额"},
    {"best_bonus_tax", "生成最佳分配方案 年终奖 扣税金额"},
    {"best_annual_tax", "生成最佳分配方案 年薪 扣税金额"},
    {"best_monthly_rate", "生成最佳分配方案 月薪 税率"},
    {"best_monthly_deduction", "生成最佳分配方案 月薪 抵扣数"},
    {"best_bonus_rate", "生成最佳分配方案 年终奖 税率"},
    {"best_bonus_deduction", "生成最佳分配方案 年终奖 抵扣数"},
    {"plan_monthly", "自定义分配方案 月薪 税前收入"},
    {"plan_bonus", "自定义分配方案 年终奖 税前收入"},
    {"plan_monthly_tax", "自定义分配方案 月薪 扣税金额"},
    {"plan_bonus_tax", "自定义分配方案 年终奖 扣税金额"},
    {"plan_annual_tax", "自定义分配方案 年薪 扣税金额"},
    {"plan_monthly_rate", "自定义分配方案 月薪 税率"},
    {"plan_monthly_deduction", "自定义分配方案 月薪 抵扣数"},
    {"plan_bonus_rate", "自定义分配方案 年终奖 税率"},
    {"plan_bonus_deduction", "自定义分配方案 年终奖 抵扣数"},
    {"extra_tax", "此方案扣税比最佳方案多"},
    {"status", "状态"},
};

// Two employees whose figures depend on every input column: no pay item is 0,
// so each moves the annual income (136560); the first one's custom salary is
// kept (9000) where a missing one would be recomputed from the bonus, and the
// second one's custom bonus is kept (24000) where a missing one would leave
// the whole income to the salary.
constexpr const char* kRows =
    "10000,1000,500,100,200,300,50,20,400,300,6,9000,24000\r\n"
    "10000,1000,500,100,200,300,50,20,400,300,6,0,24000\r\n";

// The staff list of the two employees with its input columns named `names`.
std::string StaffList(const std::vector<std::string>& names) {
  std::string csv;
  for (const std::string& name : names) csv += (csv.empty() ? "" : ",") + name;
  return csv + "\r\n" + kRows;
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const ColumnName& column : kInputNames) keys.push_back(column.key);
  return keys;
}

std::vector<std::vector<std::string>> Planned(const std::vector<std::string>& names) {
  ScratchFolder folder;
  const CommandRun run = RunBatch(folder, {}, StaffList(names));
  EXPECT_EQ(run.status, 0) << run.err;
  return CsvRecordsOf(run.out);
}

TEST(HeaderNames, EveryInputNameAcceptedTodayFillsItsColumn) {
  const auto reference = Planned(Keys());
  ASSERT_EQ(reference.size(), 3u);
  EXPECT_EQ(CellOf(reference, 0, "annual_income"), "136560.00");
  EXPECT_EQ(CellOf(reference, 0, "plan_monthly"), "9000.00");
  EXPECT_EQ(CellOf(reference, 1, "plan_monthly"), "9380.00");
  EXPECT_EQ(CellOf(reference, 1, "plan_bonus"), "24000.00");

  // Each name in place of the key of its column.
  const auto check = [&](const std::string& key, const std::string& name) {
    SCOPED_TRACE(name);
    std::vector<std::string> names = Keys();
    const auto at = std::find(names.begin(), names.end(), key);
    ASSERT_NE(at, names.end()) << key;
    *at = name;
    const auto records = Planned(names);
    ASSERT_EQ(records.size(), 3u);
    // The same figures and statuses: only the header's own cell differs.
    EXPECT_EQ(records[1], reference[1]);
    EXPECT_EQ(records[2], reference[2]);
  };
  for (const ColumnName& column : kInputNames) {
    std::string upper = column.key;
    for (char& ch : upper) ch = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
    check(column.key, column.chinese);
    check(column.key, " " + std::string(column.chinese) + " ");
    check(column.key, upper);
  }
  for (const ColumnName& form : kShortLabels) check(form.key, form.chinese);
}

TEST(HeaderNames, ResultColumnsAreNamedAsToday) {
  for (const bool chinese : {false, true}) {
    SCOPED_TRACE(chinese ? "Chinese" : "English");
    std::vector<std::string> names;
    for (const ColumnName& column : kInputNames) names.push_back(chinese ? column.chinese : column.key);
    const auto records = Planned(names);
    ASSERT_FALSE(records.empty());
    std::vector<std::string> expected = names;
    for (const ColumnName& column : kResultNames) expected.push_back(chinese ? column.chinese : column.key);
    EXPECT_EQ(records[0], expected);
  }
}

}  // namespace
