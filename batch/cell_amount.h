#pragma once
// Reading a pay-item cell of a staff list as an amount, strictly: a cell is
// either a whole figure or an error, never a silent 0.

#include <string_view>

// Reads `cell` as an amount into `value`. Accepted, and nothing else:
//   - an empty or all-blank cell (blanks are the bytes 0x09 to 0x0D and
//     0x20), which is 0;
//   - blanks, a figure the window reads whole (ReadAmount reads every byte of
//     it), and blanks, where the exponent's letter, if any, is e or E
//     (spreadsheets write large figures as 1.5E+07): "5,000.00",
//     "1,234,567", "-12.5", ".5", "5.".
// The value is then the very double the window reads from the same figure.
// Returns false, leaving `value` alone, for anything else ("5k", "五千",
// "12..5", "1,23", "0,123", "5,000,", "-", "1e", "5d3", "0x10").
bool ReadCellAmount(std::string_view cell, double& value);
