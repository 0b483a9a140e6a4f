#pragma once
// The window's figure texts, written straight into a buffer for the common
// amounts of a payroll; texts identical to FormatAmount and FormatPercent.

#include <cstddef>
#include <string>
#include <string_view>

// Room for the text of any figure the fast path writes.
inline constexpr std::size_t kShortFigureRoom = 16;

// Writes FormatAmount(x) into `out` and returns its length, when |x| < 1e9 and
// x is not within a thousandth of a cent of a half cent; returns 0 (nothing
// written) otherwise, for the caller to use FormatAmount.
//
// Why the texts agree: FormatAmount rounds |x| to 17 significant digits and then
// that decimal to cents, half away from zero. Below 1e9 the 17-digit decimal is
// within 5e-9 of x, and |x| * 100 is computed within 1.2e-5 cents of the exact
// product, so when the product lies 1e-3 cents or more from every half cent,
// the decimal and the product round to the same whole number of cents.
std::size_t ShortAmountText(double x, char* out);

// The texts of figures, from a small buffer of its own or, for the rare figure
// outside the fast path, from FormatAmount. A text is valid until the next call.
class FigureText {
 public:
  // The text of x as an amount ("1234.50") or a percentage ("15.00 %").
  std::string_view Amount(double x);
  std::string_view Percent(double x);

 private:
  char room_[kShortFigureRoom + 2];
  std::string long_;
};
