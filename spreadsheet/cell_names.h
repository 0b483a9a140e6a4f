#pragma once
// A worksheet's cells by name (A1 form), for the workbook reader and for the
// messages that name a bad cell.

#include <cstddef>
#include <string>
#include <string_view>

// The column's letters in A1 form: 0 is "A", 25 "Z", 26 "AA", 16383 "XFD".
std::string ColumnLetters(std::size_t column);

// The column (from 0) and row (from 1) of a cell reference such as "C12";
// false when it is not one within a worksheet's 16384 columns and
// 1,048,576 rows.
bool ReadCellReference(std::string_view reference, std::size_t& column, long& row);

// The row (from 1) of a row number such as "12", as a cell reference writes
// it after its letters; false when it is not one of a worksheet's rows.
bool ReadRowNumber(std::string_view digits, long& row);
