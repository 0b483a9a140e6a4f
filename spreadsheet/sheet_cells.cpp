#include "spreadsheet/sheet_cells.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "amount_text/amount_text.h"
#include "spreadsheet/ascii.h"

namespace {

// The civil date of a day counted from 1 January 1970 (the proleptic
// Gregorian calendar), by eras of 400 years.
void CivilDate(long days, long& year, int& month, int& day) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long monthIndex = (5 * dayOfYear + 2) / 153;  // from March
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

#if !defined(__cpp_lib_to_chars)
// %.15g, as the C library prints it (the locale's decimal point is the C
// locale's: no program here sets another), with a capital E: the text the
// quick way below gives for every double.
void Printed15(double value, std::string& out) {
  char text[40];
  const int n = std::snprintf(text, sizeof text, "%.15g", value);
  out.assign(text, static_cast<std::size_t>(n));
  const std::size_t at = out.find('e');
  if (at != std::string::npos) out[at] = 'E';
}
#endif

}  // namespace

void GeneralText(double value, std::string& out) {
  if (value == 0) value = 0;  // no "-0"
#if defined(__cpp_lib_to_chars)
  // The shortest digits that read back as the double: when there are at most
  // 15 of them they are also its 15-digit rounding (the double lies within
  // half a unit of its last place of them, and a unit of the 15th digit is
  // larger than a double's unit), and finding them is several times quicker
  // than rounding the exact binary value to 15 digits. to_chars writes no
  // locale's decimal comma either way. (A subnormal's unit is larger: it
  // takes the slow way.)
  char text[40];
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view shortest(text, static_cast<std::size_t>(end - text));
  const std::size_t e = shortest.find('e');
  const bool negative = shortest[0] == '-';
  std::string_view mantissa = shortest.substr(negative, e - negative);
  const std::size_t digits = mantissa.size() - (mantissa.size() > 1);  // without the point
  int exponent = 0;
  std::from_chars(shortest.data() + e + (shortest[e + 1] == '+' ? 2 : 1), end, exponent);
  if (digits > 15 || (value != 0 && std::fabs(value) < std::numeric_limits<double>::min())) {
    end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    out.assign(text, end);
    const std::size_t at = out.find('e');
    if (at != std::string::npos) out[at] = 'E';
    return;
  }
  out.clear();
  if (negative) out += '-';
  if (exponent < -4 || exponent >= 15) {  // as %.15g chooses
    out.append(shortest.substr(negative));
    out[out.find('e')] = 'E';
    return;
  }
  std::string all(1, mantissa[0]);
  if (mantissa.size() > 2) all.append(mantissa.substr(2));
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += all;
    return;
  }
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  if (all.size() <= whole) {
    out += all;
    out.append(whole - all.size(), '0');
  } else {
    out.append(all, 0, whole);
    out += '.';
    out.append(all, whole);
  }
#else
  // A C++ library without to_chars for doubles (the browser build's) prints
  // every number the long way, with the same texts.
  Printed15(value, out);
#endif
}

bool StoredIsGeneral(std::string_view text) {
  std::size_t at = text.starts_with('-') ? 1 : 0;
  const std::size_t whole = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  const std::size_t wholeDigits = at - whole;
  if (wholeDigits == 0 || (wholeDigits > 1 && text[whole] == '0')) return false;
  const bool zero = text[whole] == '0';
  if (at == text.size()) return wholeDigits <= 15 && !(zero && whole == 1);  // "-0" shows as "0"
  if (text[at] != '.' || !IsDigit(text.back()) || text.back() == '0') return false;
  const std::size_t point = at++;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at != text.size() || at == point + 1) return false;
  const std::size_t fraction = at - point - 1;
  if (!zero) return wholeDigits + fraction <= 15;
  std::size_t zeros = 0;  // after the point: 0.0001 is the smallest without an exponent
  while (text[point + 1 + zeros] == '0') ++zeros;
  return zeros <= 3 && fraction - zeros <= 15;
}

bool RoundedGeneralText(std::string_view text, std::string& out) {
  const bool negative = text.starts_with('-');
  // The first 16 significant digits, and where the first of them stands.
  char digits[16];
  std::size_t count = 0;
  int wholeDigits = 0, zeros = 0;  // zeros: those before the first significant digit, in its part
  bool point = false, any = false, significant = false, significantWhole = false;
  for (std::size_t at = negative ? 1 : 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !point) {
      point = true;
      if (!significant) zeros = 0;
      continue;
    }
    if (!IsDigit(c)) return false;
    any = true;
    if (!point) ++wholeDigits;
    if (!significant) {
      if (c == '0') {
        ++zeros;
        continue;
      }
      significant = true, significantWhole = !point;
    }
    if (count < 16) digits[count++] = c;
  }
  if (!any || count < 16) return false;  // 15 digits or fewer: read the double
  int exponent = significantWhole ? wholeDigits - zeros - 1 : -zeros - 1;
  if (exponent < -4 || exponent > 13) return false;
  const char sixteenth = digits[15];
  if (sixteenth >= '3' && sixteenth <= '6') return false;
  if (sixteenth >= '7') {  // up, carrying
    std::size_t i = 15;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits[0] = '1';
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  std::size_t kept = 15;
  while (kept > 1 && digits[kept - 1] == '0') --kept;
  out.clear();
  if (negative) out += '-';
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits, kept);
    return true;
  }
  const auto before = static_cast<std::size_t>(exponent) + 1;  // digits before the point
  if (kept <= before) {
    out.append(digits, kept);
    out.append(before - kept, '0');
  } else {
    out.append(digits, before);
    out += '.';
    out.append(digits + before, kept - before);
  }
  return true;
}

bool IsStoredNumberText(std::string_view text) {
  std::size_t at = 0, digits = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  for (; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  if (at < text.size() && text[at] == '.')
    for (++at; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == start) return false;
  }
  return at == text.size();
}

bool ReadStoredNumber(std::string_view text, double& value) {
  if (!IsStoredNumberText(text)) return false;
  value = ParseAmount(text);
  return std::isfinite(value);
}

bool IsDateFormat(int id, std::string_view code) {
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
    return true;
  if (id < 164) return false;  // the other built-in formats are numbers and text
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = LowerAscii(code[i]);
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // an escaped character, a space as wide as one, or a fill
    } else if (c == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) return false;
      // [h], [mm], [ss]: elapsed time. Anything else is a colour, a
      // condition or a locale.
      const std::string_view inside = code.substr(i + 1, close - i - 1);
      bool elapsed = !inside.empty();
      for (char d : inside) elapsed = elapsed && (LowerAscii(d) == 'h' || LowerAscii(d) == 'm' || LowerAscii(d) == 's');
      if (elapsed) return true;
      i = close;
    } else if (c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 's') {
      return true;
    }
  }
  return false;
}

bool DateText(double serial, bool date1904, std::string& out) {
  if (!(serial >= 0 && serial < 2958466)) return false;  // up to 31 December 9999
  long days = static_cast<long>(std::floor(serial));
  long seconds = std::lround((serial - static_cast<double>(days)) * 86400);
  if (seconds == 86400) ++days, seconds = 0;
  char text[40];
  int n = 0;
  if (days > 0 || date1904) {
    long year;
    int month, day;
    if (!date1904 && days == 60) {
      year = 1900, month = 2, day = 29;  // the day the 1900 calendar counts that never was
    } else {
      CivilDate(days + (date1904 ? -24107 : days < 60 ? -25568 : -25569), year, month, day);
    }
    if (year > 9999) return false;
    n = std::snprintf(text, sizeof text, "%04ld-%02d-%02d", year, month, day);
  }
  if (seconds != 0 || n == 0)
    n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "%s%02ld:%02ld:%02ld", n ? " " : "",
                       seconds / 3600, seconds / 60 % 60, seconds % 60);
  out.assign(text, static_cast<std::size_t>(n));
  return true;
}
