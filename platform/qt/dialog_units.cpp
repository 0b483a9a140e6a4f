/*
 * Turns dialog template measures into pixels. DialogFont settles on an installed family, Of
 * measures that font into base units, and Map scales template rectangles by them, so the units
 * must come from the font the window uses.
 */
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "platform/qt/qt_bridge.h"

namespace {

// Rounds to nearest, halves away from zero: -7 * 6 / 4 = -10.5 gives -11. Expects a positive
// denominator.
int MulDiv(int number, int numerator, int denominator) {
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

// Song (Ming) style families that stand in for the template's font, best first.
constexpr const char* kSongFamilies[] = {"SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW",
                                         "AR PL SungtiL GB", "Noto Serif CJK SC"};

}  // namespace

DialogUnits DialogUnits::Of(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing 52 letters' width by 26 gives twice the average, then halved rounding up: 338 gives
  // 13, then 7.
  return DialogUnits{(letters / 26 + 1) / 2, metrics.height()};
}

QRect DialogUnits::Map(int x, int y, int cx, int cy) const {
  return QRect(MulDiv(x, baseX, 4), MulDiv(y, baseY, 8), MulDiv(cx, baseX, 4), MulDiv(cy, baseY, 8));
}

QFont DialogFont(const char* family, int pointSize) {
  QString name = ToQt(family);
  const QStringList installed = QFontDatabase::families();
  if (!installed.contains(name)) {
    for (const char* song : kSongFamilies) {
      if (installed.contains(QLatin1String(song))) {
        name = QLatin1String(song);
        break;
      }
    }
  }
  // With no listed family installed, the requested name stays and Qt substitutes a font.
  QFont font(name);
  // Sizes are points at 96 dots per inch; Qt scales logical pixels on dense screens.
  font.setPixelSize(MulDiv(pointSize, 96, 72));
  return font;
}

