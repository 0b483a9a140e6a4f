#pragma once
// Independent models of the amount texts, for the tests and the fuzz targets
// (no GoogleTest here). They follow the rules literally on exact decimal
// strings (see exact_decimal.h) and share no code or method with amount_text/.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/amount_text/reference/exact_decimal.h"

// The text FormatAmount must give: the exact decimal expansion of x rounded
// digit by digit, first to 17 significant digits, then to two decimals.
std::string ReferenceFormatAmount(double x);

// The number at the start of a text by the reading rules, found by a state
// machine that accepts the longest valid prefix.
struct ReadNumber {
  bool found = false;     // false: no number at the start, the result is +0
  bool negative = false;
  Decimal value;          // the exact decimal read (its magnitude)
  std::size_t end = 0;    // where the number's text ends (0 when none is found)
};
ReadNumber ReferenceReadNumber(std::string_view text);

// Empty when `result` is the double ParseAmount must give for `text` (the
// nearest to the exact decimal read, ties to even, overflow to infinity),
// otherwise a description of what is wrong. Checks against the exact midpoints
// of the neighbouring doubles rather than computing a double of its own.
std::string CheckParsed(std::string_view text, double result);

// CheckParsed, and also empty only when the number's text is `length` bytes
// from the start (0 when no number is found), as ReadAmount reports it.
std::string CheckRead(std::string_view text, double result, std::size_t length);

// "0x1.8p+0 (1.5)": hex float and shortest decimal, for failure messages.
std::string DoubleText(double x);
