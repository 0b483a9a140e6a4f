#pragma once
// Shared helpers of the amount-text tests: run sizes that fit the sanitizer
// builds, and comparisons whose failure messages show doubles as hex floats.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/amount_text/reference/amount_reference.h"
#include "tests/amount_text/reference/bit_cast.h"

#if defined(__SANITIZE_ADDRESS__)
#define AMOUNT_TEXT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AMOUNT_TEXT_SANITIZED 1
#endif
#endif

// Random runs are sized for the plain build; under AddressSanitizer they run
// a twentieth as many cases, so that they still finish in seconds.
constexpr std::uint64_t RunSize(std::uint64_t plain) {
#ifdef AMOUNT_TEXT_SANITIZED
  return plain / 20 > 0 ? plain / 20 : 1;
#else
  return plain;
#endif
}

// The same double, bit for bit (+0 and -0 differ).
inline ::testing::AssertionResult SameBits(const char* actualExpr, const char* expectedExpr, double actual,
                                           double expected) {
  if (BitCast<std::uint64_t>(actual) == BitCast<std::uint64_t>(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actualExpr << " is " << DoubleText(actual) << "\n  expected "
                                       << expectedExpr << " = " << DoubleText(expected);
}
#define EXPECT_SAME_BITS(actual, expected) EXPECT_PRED_FORMAT2(SameBits, actual, expected)
