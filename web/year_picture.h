#pragma once
// The picture of the year below the window in the web page: the annual tax
// against the bonus for the income the window shows, with the best plan and
// the custom plan marked, the dead zones shaded, the bonuses where a level
// changes and a readout of one bonus's tax and take-home, described for the
// page's script to draw and to say in words. Built on the core and the amount
// texts only; the script computes nothing of its own but the scale of the
// drawing, and places the labels where they fit.

#include <string>
#include <string_view>

#include "core/tax_curve.h"

// The window's texts that the picture is made from, exactly as its fields
// show them (read with ParseAmount, as the commands read them).
struct YearPictureFields {
  std::string_view bestAnnual;    // 1014, the best plan's annual income: the picture's income
  std::string_view bestBonus;     // 1016
  std::string_view customAnnual;  // 1018
  std::string_view customBonus;   // 1020
};

// Positions in the drawing are given in plot units: kPlotUnits across the
// bonus axis (0 at a bonus of 0, kPlotUnits at the whole income) and up the
// tax axis (0 at no tax, kPlotUnits at its round end), as whole numbers. Fine
// enough for any screen, and the same for every income, however large or small.
inline constexpr long long kPlotUnits = 1000000;

// The picture as one JSON object (UTF-8), with these members:
//   "drawn": whether there is a drawing: only for an income (the best plan's
//     annual income) that is a finite number above 0;
//   "title": one sentence: what the picture shows; or, with no drawing, how
//     to get one (a blank income field) or why there is none (an income of 0
//     or less, or one that is no finite number);
//   "zones": [{"from", "to", "text"}, ...]: the ranges to shade (in plot
//     units), where a larger bonus costs more tax and leaves less after tax,
//     each with its sentence;
//   "marks": [{"plan", "name", "x", "y", "text"}, ...]: the best plan
//     ("best") and, when its fields hold a split of the same income, the
//     custom plan ("custom"), with the plan's name, placed on the curve, each
//     with its sentence giving the tax as the window shows it (and, for a
//     bonus in a dead zone, the smaller bonus that leaves more after tax);
//   "note": only when the custom plan's fields hold a split of another
//     income (or a bonus outside it): the sentence that says it is not shown;
// and, only with a drawing:
//   "income": the income (to the cent);
//   "help": how to read the tax and the take-home at a bonus;
//   "curve": [[x, y], ...]: the curve's corners in order of the bonus (taxes
//     before their rounding up to cents; between two corners the tax steps or
//     the line bends);
//   "axes": {"bonus", "tax"}: the axes' names with their unit;
//     "bonusTicks", "taxTicks": [{"at", "text"}, ...]: round figures along
//     each axis from 0, the tax axis's last one its end;
//     "levels": [{"at", "text"}, ...]: the bonuses where a level of the
//     schedule changes (the last bonus of each level but the last);
//     tick texts are short: "6000", "2.4万", "1000万亿", "1.8e+308";
//   "legend": [{"kind", "text"}, ...]: what the curve ("curve"), the shading
//     ("zone"), the level lines ("level") and each mark shown ("best",
//     "custom") stand for, in the words of the sentences;
//   "readout": the readout at the best plan's bonus (or 0), as YearReadoutJson.
// Every sentence is Simplified Chinese, every figure in it the window's
// FormatAmount text. Never fails.
std::string YearPictureJson(const YearPictureFields& fields);

// What the drawing and its readout work on: the income drawn, its curve, and
// the tax axis's round end and step. An empty curve when there is no drawing.
struct YearPlot {
  double income = 0;
  TaxCurve curve{};
  double taxEnd = 1;
  double taxStep = 0;
};
// The plot of the best plan's annual income as its field shows it. Never fails.
YearPlot PlotOfYear(std::string_view bestAnnual);

// The bonus the readout starts at: the best plan's, when it is marked, else 0.
double StartingBonus(const YearPlot& plot, const YearPictureFields& fields);

// How the readout moves from `bonus` (the numbers the page's script passes):
//   0  to the point `at` (in plot units across, from a pointer): the level
//      change nearest to it when one lies within `tolerance` plot units, else
//      the bonus there in whole yuan (to the cent below an income of 1000,
//      as it is below an income of 1 yuan);
//   1, -1  up or down by kReadoutStep yuan, stopping first at a level change
//      on the way;
//   2, -2  to the next level change above or below, or to the end;
//   3, -3  to the whole income, or to 0.
// The readout stands at a level change to the cent (the bonus that a user
// would type there). The result lies from 0 to the income. Never fails.
inline constexpr double kReadoutStep = 100;
double MovedBonus(const YearPlot& plot, double bonus, int move, double at, double tolerance);

// The readout at `bonus` as one JSON object: {"x", "y"} its point on the
// curve (plot units), "bonus" the bonus (to the cent), and "text" its
// sentence: the bonus, the annual tax as the window would show it, and the
// income left after that tax. "null" when the plot is empty. Never fails.
std::string YearReadoutJson(const YearPlot& plot, double bonus);
