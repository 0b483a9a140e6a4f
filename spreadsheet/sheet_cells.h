#pragma once
// The texts of a worksheet's cells as a spreadsheet shows them, for the
// workbook reader.

#include <string>
#include <string_view>

// A stored number as a spreadsheet shows it in a General cell: the double
// rounded to 15 significant digits, without trailing zeros, in exponent form
// ("1E+20", "1.5E-07") where the plain one would have more than 15 digits
// before or more than 4 zeros after the point; a negative zero shows as 0.
// So 600.0000000000001 shows as "600", and 0.1 + 0.2 as "0.3".
void GeneralText(double value, std::string& out);

// Whether a stored number's text is its own General text, so that the double
// need not be read: a plain decimal ("8000", "-1200.5", "0.0015") of at most
// 15 significant digits, none of them a leading or trailing zero, within the
// range %.15g writes without an exponent. (A double read from such a decimal
// rounds back to it at 15 digits.)
bool StoredIsGeneral(std::string_view text);

// The General text of a stored number's text of more than 15 significant
// digits ("537.5599999999999", a binary tail), found from the text itself,
// without reading the double: its first 15 digits, rounded by the 16th. That
// is the double's own rounding when the 16th digit is 0, 1, 2, 7, 8 or 9 (the
// text then lies at least 0.2 of a unit of the 15th digit from a midpoint,
// and the double within 0.12 of one of the text); false for any other 16th
// digit, and for a text not plainly written between 0.0001 and 10^14 (where
// the General text has no exponent), so that the caller reads the double.
bool RoundedGeneralText(std::string_view text, std::string& out);

// Whether `text` is written as a stored number is: a decimal number with an
// optional sign, point and exponent, and nothing else, of any size ("1e400"
// is one, though no double holds it).
bool IsStoredNumberText(std::string_view text);

// Reads the text of a stored number (<v>600.00000000000011</v>), as
// IsStoredNumberText has it, within a double's range.
bool ReadStoredNumber(std::string_view text, double& value);

// Whether a cell format shows its number as a date or a time: the built-in
// formats 14 to 22, 27 to 36, 45 to 47 and 50 to 58 (those of Chinese,
// Japanese and Korean settings among them), or a format code with a year,
// month, day, hour or second in it outside quoted text, escaped characters
// and colours or conditions in brackets ("yyyy\"年\"m\"月\"d\"日\"", "[h]:mm").
bool IsDateFormat(int id, std::string_view code);

// A date's serial number as ISO 8601 text: "2024-03-01", with " 08:30:00"
// where it has a time of day, or the time alone below 1. `date1904` is the
// workbook's other calendar (day 0 is 1 January 1904, not 31 December 1899,
// and the 1900 calendar's nonexistent 29 February 1900 is day 60). False for
// a serial outside the years 1900 to 9999.
bool DateText(double serial, bool date1904, std::string& out);
