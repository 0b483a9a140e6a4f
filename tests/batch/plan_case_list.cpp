/*
 * Turns the shared plan cases into one CSV staff list and gives the texts its plans are checked
 * against. PlanCaseList writes its rows in the order of PlannableCases, so a test walking that
 * vector finds case i at record i + 1, after the header. Column names come from the planner's own
 * tables.
 */
#include "tests/batch/plan_case_list.h"

#include <gtest/gtest.h>

#include <string_view>

#include "batch/columns.h"
#include "batch/result_columns.h"

using namespace plan_cases;

namespace {

// Searches the best figures alone, not the custom plan's; one '#', as in 1.#J, drops the case.
bool Plannable(const PlanCase& c) {
  for (const char* figure : c.best)
    if (std::string_view(figure).find('#') != std::string_view::npos) return false;
  return true;
}

}  // namespace

std::vector<const PlanCase*> PlannableCases() {
  std::vector<const PlanCase*> cases;
  for (const PlanCase& c : kPlanCases)
    if (Plannable(c)) cases.push_back(&c);
  return cases;
}

std::string InputName(const std::string& key, bool chinese) {
  for (const InputColumn& column : kInputColumns)
    if (key == column.key) return chinese ? column.label : column.key;
  ADD_FAILURE() << key;
  return key;
}

// The status column is matched apart, after the table; an unknown key fails the test but still
// returns itself.
std::string ResultName(const std::string& key, bool chinese) {
  for (const ResultColumn& column : ResultColumns())
    if (key == column.key) return chinese ? column.chinese : column.key;
  if (key == kStatusKey) return chinese ? kStatusChinese : kStatusKey;
  ADD_FAILURE() << key;
  return key;
}

// A null message counts as empty, and "; " appears only between two.
std::string StatusOf(const PlanCase& c) {
  return std::string(c.firstBox ? c.firstBox : "") + (c.firstBox && c.secondBox ? "; " : "") +
         (c.secondBox ? c.secondBox : "");
}

std::string PlanCaseList(bool chinese) {
  std::string csv = chinese ? "姓名" : "name";
  for (const char* key : kEntryKeys) csv += "," + InputName(key, chinese);
  csv += "," + InputName("custom_monthly", chinese) + "," + InputName("custom_bonus", chinese) + "\r\n";
  for (const PlanCase* plannable : PlannableCases()) {
    const PlanCase& c = *plannable;
    csv += std::string("\"") + c.name + "\"";
    for (const char* entry : c.entries) csv += std::string(",") + entry;
    // A null custom figure leaves an empty cell, keeping the row as wide as the header.
    csv += std::string(",") + (c.customMonthly ? c.customMonthly : "") + "," + (c.customBonus ? c.customBonus : "");
    csv += "\r\n";
  }
  return csv;
}
