// The picture's entries for the page's script (web/year_picture.js), exported from
// the program's wasm by name (TALVESK_WEB_EXPORTS): C strings and numbers in and
// out, so that the script needs nothing but the module's memory and its allocator.

#include <string>

#include "web/year_picture.h"

namespace {

// The picture last drawn, which the readout moves along, and where it stands.
YearPlot plot;
double readoutBonus = 0;

}  // namespace

// The four field texts (UTF-8, each ending in a zero byte) give the picture's
// JSON (YearPictureJson), a zero-terminated UTF-8 text that stays valid until
// the next call; the readout starts again on it. Never fails.
extern "C" const char* talvesk_year_picture(const char* bestAnnual, const char* bestBonus,
                                            const char* customAnnual, const char* customBonus) {
  static std::string picture;
  const YearPictureFields fields{bestAnnual, bestBonus, customAnnual, customBonus};
  picture = YearPictureJson(fields);
  plot = PlotOfYear(fields.bestAnnual);
  readoutBonus = StartingBonus(plot, fields);
  return picture.c_str();
}

// Moves the readout of the picture last drawn (MovedBonus: `move`, with `at`
// and `tolerance` in plot units for a pointer) and gives its JSON
// (YearReadoutJson), valid until the next call. Never fails.
extern "C" const char* talvesk_year_readout(int move, double at, double tolerance) {
  static std::string readout;
  if (!plot.curve.pieces.empty()) readoutBonus = MovedBonus(plot, readoutBonus, move, at, tolerance);
  readout = YearReadoutJson(plot, readoutBonus);
  return readout.c_str();
}
