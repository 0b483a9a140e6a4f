#pragma once
// Texts and numbers as the XML of a workbook's parts holds them, appended to
// the part's text. Each cannot fail but for memory (std::bad_alloc).

#include <string>
#include <string_view>

// What every part's XML begins with.
inline constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                                    "\n";

// `text` as a cell's string, an element's content: '&', '<' and '>' as
// entities. Line feeds and tabs are kept; the other control characters,
// which XML cannot hold, and a carriage return, which a reader would turn
// into a line feed, take a spreadsheet's _xHHHH_ form, and an underscore that
// would begin such a form is itself written as _x005F_ so that the text reads
// back as it stands.
void AppendCellText(std::string& out, std::string_view text);

// `text` as an attribute's value (between double quotes) or as the content of
// an element that is no cell's string (a defined name's formula): '&', '<',
// '>' and '"' as entities, a tab or line break as a character reference
// (which a reader keeps, where it turns the character itself into a space).
// The other control characters, which XML cannot hold, are left out.
void AppendXmlEscaped(std::string& out, std::string_view text);

// The shortest decimal text that reads back as `value`, which must be finite
// (a workbook holds no infinity and no NaN), so that every system writes the
// same digits.
void AppendXmlNumber(std::string& out, double value);
