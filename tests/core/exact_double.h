#pragma once
// Bit-exact comparison of doubles for the core's tests, with failure messages
// that show the last bit (hex float) next to the decimal form.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

inline std::string DoubleText(double x) {
  char text[80];
  std::snprintf(text, sizeof text, "%a (%.17g)", x, x);
  return text;
}

// The same double: +0 and -0 differ, and any NaN matches any NaN (the sign
// and payload of a NaN produced by arithmetic are not something to pin down).
inline std::uint64_t DoubleBits(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);  // every target's C++ library has this; not all have std::bit_cast
  return bits;
}

inline ::testing::AssertionResult SameDouble(const char* actualExpr, const char* expectedExpr, double actual,
                                             double expected) {
  const bool same = DoubleBits(actual) == DoubleBits(expected) ||
                    (std::isnan(actual) && std::isnan(expected));
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualExpr << " is " << DoubleText(actual) << "\n  expected "
                                       << expectedExpr << " = " << DoubleText(expected);
}

#define EXPECT_SAME_DOUBLE(actual, expected) EXPECT_PRED_FORMAT2(SameDouble, actual, expected)
