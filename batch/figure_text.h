#pragma once
// The window's figure texts written straight into a buffer for the common
// amounts of a payroll: the very texts of FormatAmount (and, with " %" added,
// FormatPercent).

#include <cstddef>
#include <cstdint>

// Room for the text of any figure the fast path writes ("-999999999.99" and more).
inline constexpr std::size_t kShortFigureRoom = 16;

// Writes FormatAmount(x) into `out` (which has kShortFigureRoom bytes of room,
// all of which it may fill) and returns its length, when |x| < 1e9 and
// x is not within a thousandth of a cent of a half cent; returns 0 (nothing
// written) otherwise, for the caller to use FormatAmount.
//
// Why the texts agree: FormatAmount rounds |x| to 17 significant digits and then
// that decimal to cents, half away from zero. Below 1e9 the 17-digit decimal is
// within 5e-9 of x, and |x| * 100 is computed within 1.2e-5 cents of the exact
// product, so when the product lies 1e-3 cents or more from every half cent,
// the decimal and the product round to the same whole number of cents.
std::size_t ShortAmountText(double x, char* out);

// ShortAmountText in two steps, for a writer that decides a row's figures
// first and writes their texts after (the rounding of one figure then does
// not wait for the text of the one before): whether the fast path takes x and
// with which cents and sign, then that text (the same bytes and length).
struct ShortFigure {
  std::uint64_t cents;  // |x| rounded to whole cents
  bool negative;        // x < 0: the text begins with '-'
};
bool DecideShortFigure(double x, ShortFigure& figure);
std::size_t WriteShortFigure(const ShortFigure& figure, char* out);

// ParseAmount(FormatAmount(x)): the value of x's two-decimal text as the
// window reads it back, without writing the text where the fast path above
// decides the cents.
double ShownAmount(double x);
