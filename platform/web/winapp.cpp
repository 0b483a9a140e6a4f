#include "platform/winapp.h"

#include "platform/web/dom.h"
#include "platform/web/web_bridge.h"

namespace {

// Song (Ming) style faces that stand in for a template's face where the bundled one
// lacks a character, best first.
constexpr const char* kSongFamilies[] = {"SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW",
                                         "AR PL SungtiL GB", "Noto Serif CJK SC", "Songti SC"};
// The subset of AR PL UMing CN that the page brings with it (talvesk.css).
constexpr const char kBundledFace[] = "Talvesk Song";

}  // namespace

std::string FontFamiliesFor(const char* face) {
  const auto quoted = [](const char* name) { return std::string("\"") + name + "\", "; };
  std::string families = quoted(kBundledFace);
  if (face && *face) families += quoted(face);
  for (const char* song : kSongFamilies) families += quoted(song);
  return families + "serif";
}

int FontPixels(int pointSize) { return (pointSize * 96 + 36) / 72; }

// A page's executable is the program's .wasm, by its path on the site.
void AfxWinInit() { SetAppNamesFromExecutable(DomProgramPath().c_str()); }
