#pragma once
// The picture of the year below the window in the web page: the annual tax
// against the bonus for the income the window shows, with the best plan and
// the custom plan marked and the dead zones, described for the page's script
// to draw and to say in words. Built on the core and the amount texts only;
// the script computes nothing of its own but the scale of the drawing.

#include <string>
#include <string_view>

// The window's texts that the picture is made from, exactly as its fields
// show them (read with ParseAmount, as the commands read them).
struct YearPictureFields {
  std::string_view bestAnnual;    // 1014, the best plan's annual income: the picture's income
  std::string_view bestBonus;     // 1016
  std::string_view customAnnual;  // 1018
  std::string_view customBonus;   // 1020
};

// The picture as one JSON object (UTF-8), with these members:
//   "income": the income (a number), or null before a best plan above 0;
//   "title": one sentence saying what the picture shows, or how to get one;
//   "pieces": [[bonusFrom, taxFrom, bonusTo, taxTo], ...]: the curve's
//     straight pieces in order of the bonus (taxes before their rounding up
//     to cents; between two pieces the tax steps or the line bends);
//   "zones": [{"from", "to", "text"}, ...]: the ranges to shade, where a
//     larger bonus leaves less after tax, each with its sentence;
//   "marks": [{"plan", "name", "bonus", "tax", "text"}, ...]: the best plan
//     ("best") and, when its fields hold a split of the same income, the
//     custom plan ("custom"), with the plan's name, placed on the curve, each
//     with its sentence giving the tax as the window shows it (and, for a
//     bonus in a dead zone, the smaller bonus that leaves more after tax);
//   "note": only when the custom plan's fields hold a split of another
//     income (or a bonus outside it): the sentence that says it is not shown;
//   "axes" (only with an income): {"bonus", "tax"}: the axes' names;
//     "origin", "bonusEnd", "taxTop": the texts of 0, of the largest bonus
//     (the income) and of the highest tax, with "taxTopValue" the number.
// Numbers are written to the cent, as FormatAmount writes them (finer than
// any drawing needs); every sentence is Simplified Chinese, every figure in
// it the window's FormatAmount text. Never fails.
std::string YearPictureJson(const YearPictureFields& fields);
