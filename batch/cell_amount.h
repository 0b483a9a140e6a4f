#pragma once
// Reading a pay-item cell of a staff list as an amount, strictly: a cell is
// either a whole amount or an error, never a silent 0.

#include <string_view>

// Reads `cell` as a figure alone into `value`. Accepted, and nothing else:
//   - an empty or all-blank cell (blanks are the bytes 0x09 to 0x0D and
//     0x20), which is 0;
//   - blanks, a figure the window reads whole (ReadAmount reads every byte of
//     it), and blanks, where the exponent's letter, if any, is e or E
//     (spreadsheets write large figures as 1.5E+07): "5,000.00",
//     "1,234,567", "-12.5", ".5", "5.".
// The value is then the very double the window reads from the same figure.
// Returns false, leaving `value` alone, for anything else ("5k", "五千",
// "12..5", "1,23", "0,123", "5,000,", "-", "1e", "5d3", "0x10").
bool ReadCellFigure(std::string_view cell, double& value);

// Reads `cell` as an amount as spreadsheets write one into `value`: what
// ReadCellFigure accepts, or such a figure in the dress that currency and
// accounting formats, and input methods in full-width mode, give it:
//   [blanks] [( [blanks]] [sign] [mark [blanks] [sign]] figure [[blanks] 元] [[blanks] )] [blanks]
// where
//   - blanks are those above, no-break spaces (U+00A0) and ideographic
//     spaces (U+3000), any number of them;
//   - the sign is + or -, at most one, right before the mark or the figure:
//     "-￥500", "￥-500", "￥ -500";
//   - the mark is ￥ (U+FFE5), ¥ (U+00A5) or RMB: "RMB500", "RMB 500";
//   - the figure is one that ReadCellFigure reads, beginning with a digit or
//     the point (its sign, if any, is the one above), in ASCII or wholly in
//     full-width forms (the digits ０ to ９, the point ． and the comma ，;
//     then without an exponent), its sign written in the same width
//     ("－５００"): a figure of both widths is none that a spreadsheet or an
//     input method writes, but one pieced together, whose groups the eye may
//     read otherwise than the planner ("1,０００");
//   - parentheses, an accounting negative, hold no sign: "(500)" is -500,
//     "(￥5,000.00)" -5000, "(-500)" refused.
// The value is then the very double the window reads from the same figure
// written plainly: full-width forms as their ASCII ones, the parentheses as a
// minus ("(￥5,000.00)" reads as "-5000.00" does, "(0)" as -0).
// Refused, `value` left alone, as ReadCellFigure refuses the rest: a sign on
// both sides or twice ("-￥-500", "--5"), a blank after a sign ("- 500",
// "- ￥500"), two marks ("￥￥500", "￥RMB 500"), a mark after the figure or
// outside the parentheses ("500RMB", "￥(500)"), 元 before the figure or
// outside the parentheses ("元500", "(500)元"), a mark or 元 without a figure
// ("RMB", "￥元"), a blank inside the figure ("5 000", "5　000"), other
// currencies ("$500", "€500", "HK$500"), and a cell of no-break or ideographic
// spaces alone. Cannot fail (beyond std::bad_alloc for a long full-width
// figure's ASCII copy).
bool ReadCellAmount(std::string_view cell, double& value);
