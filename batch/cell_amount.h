#pragma once
// Reading a pay-item cell of a staff list as an amount, strictly: a cell is
// either a plain figure or an error, never a silent 0.

#include <string>
#include <string_view>

// Reads `cell` as an amount into `value`. Accepted, and nothing else:
//   - blanks (bytes 0x09 to 0x0D and 0x20) before and after the figure;
//   - an empty or all-blank cell, which is 0;
//   - an optional '+' or '-', then digits with at most one '.', at least one
//     digit before or after the point; the digits before the point may be
//     grouped by ',' in groups of exactly three after a first group of one to
//     three ("5,000.00", "1,234,567");
//   - then optionally an exponent: 'e' or 'E', an optional sign and digits
//     (spreadsheets write large figures as 1.5E+07).
// The value is ParseAmount of the figure with its blanks and separators taken
// out, so a cell reads to the very double the window reads from the same
// figure typed without separators. Returns false, leaving `value` alone, for
// anything else ("5k", "五千", "12..5", "1,23", "5,000,", "-", "1e", "0x10").
// `scratch` is reused to build the separator-free text; no other allocation.
bool ReadCellAmount(std::string_view cell, double& value, std::string& scratch);
