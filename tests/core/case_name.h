#pragma once
// Names each instance of a table-driven test after its row's `name` field, so
// that ctest lists and filters the rows one by one.

#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};
