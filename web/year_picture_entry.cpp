// The picture's entry for the page's script (web/year_picture.js), exported from
// the program's wasm by name (TALVESK_WEB_EXPORTS): C strings in and out, so that
// the script needs nothing but the module's memory and its allocator.

#include <string>

#include "web/year_picture.h"

// The four field texts (UTF-8, each ending in a zero byte) give the picture's
// JSON (YearPictureJson), a zero-terminated UTF-8 text that stays valid until
// the next call. Never fails.
extern "C" const char* talvesk_year_picture(const char* bestAnnual, const char* bestBonus,
                                            const char* customAnnual, const char* customBonus) {
  static std::string picture;
  picture = YearPictureJson({bestAnnual, bestBonus, customAnnual, customBonus});
  return picture.c_str();
}
