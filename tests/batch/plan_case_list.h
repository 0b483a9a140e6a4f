#pragma once
// The shared plan cases as one staff list: every case the planner can plan
// one employee (named after the case), with English or Chinese headers; the
// column names as the list and the plans write them.

#include <string>
#include <vector>

#include "tests/shared/plan_cases.h"

// The cases the planner plans: the window shows a figure beyond the double
// range as 1.#J, where the planner refuses such a row instead (a wrong figure
// must not pass as a plan), so those cases are the hostile lists' to test.
std::vector<const plan_cases::PlanCase*> PlannableCases();

// The header name of an input column (an entry's key, custom_monthly or
// custom_bonus) or of a result column (a figure's key or status) in the
// chosen language.
std::string InputName(const std::string& key, bool chinese);
std::string ResultName(const std::string& key, bool chinese);

// The status a case's row must have: the window's two messages, one after
// the other, kept apart as a row's problems are.
std::string StatusOf(const plan_cases::PlanCase& c);

// The list: a name column, the eleven entries, the two custom figures, a row
// for each of PlannableCases().
std::string PlanCaseList(bool chinese);
