/*
 * Grabs the X screen, draws reference pictures of a text, and measures how closely such a picture
 * matches some place on the screen. Grabs and canvases are Format_RGB32, which lets the pixel
 * loops read scan lines as QRgb. RenderText and RenderMissingGlyphs start from the same canvas, so
 * for one text their pictures have equal size and can be searched for in the same area.
 */
#include "tests/xvfb/screen_image.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <cstdlib>

namespace {

// The largest of the three channel differences, alpha ignored: 10 off in red and 3 in blue gives
// 10.
int ChannelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Sized by the font's advance and line height, not by the ink: a 20 pixel line with margin 2 gives
// a canvas 24 high.
QImage Canvas(const QString& text, const QFont& font, QColor background, int margin) {
  const QFontMetrics metrics(font);
  QImage canvas(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin, QImage::Format_RGB32);
  canvas.fill(background);
  return canvas;
}

}  // namespace

QImage GrabScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage GrabSettledScreen(const std::function<bool(const QImage&)>& ready, std::chrono::milliseconds timeout,
                         bool* settled) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  QImage previous;
  for (;;) {
    QImage shot = GrabScreen();
    // The first grab meets a null `previous`, so success takes at least two grabs.
    if (ready(shot) && shot == previous) {
      *settled = true;
      return shot;
    }
    // Checked after the grab, so even a zero timeout yields one picture that `ready` has seen.
    if (std::chrono::steady_clock::now() >= deadline) {
      *settled = false;
      return shot;
    }
    previous = std::move(shot);
    QTest::qWait(100);
  }
}

// Reads pixels as 32-bit values, so `image` must be in a 32-bit format. Hits at (3,5) and (7,6)
// give a box 5 wide and 2 high at (3,5).
QRect BoundingBox(const QImage& image, const std::function<bool(QRgb)>& select) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (select(row[x])) box |= QRect(x, y, 1, 1);
  }
  return box;
}

QImage RenderText(const QString& text, const QFont& font, QColor ink, QColor background, int margin) {
  QImage canvas = Canvas(text, font, background, margin);
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(ink);
  // As a label draws its text: top-left aligned in its rectangle.
  painter.drawText(canvas.rect().adjusted(margin, margin, -margin, -margin), Qt::AlignLeft | Qt::AlignTop, text);
  return canvas;
}

QImage RenderMissingGlyphs(const QString& text, const QFont& font, QColor ink, QColor background, int margin) {
  QImage canvas = Canvas(text, font, background, margin);
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QPainter painter(&canvas);
  painter.setPen(ink);
  // Only the glyph indexes are replaced; the positions laid out for the real characters stay.
  for (QGlyphRun run : layout.glyphRuns()) {
    // Glyph 0 of every font is the shape drawn for a character it does not have.
    run.setGlyphIndexes(QList<quint32>(run.glyphIndexes().size(), 0));
    painter.drawGlyphRun(QPointF(margin, margin), run);
  }
  return canvas;
}

ImageMatch FindPicture(const QImage& screen, const QImage& picture, const QRect& searchArea, QColor background,
                       int tolerance) {
  const QImage pic = picture.convertToFormat(QImage::Format_RGB32);
  const QImage scr = screen.convertToFormat(QImage::Format_RGB32);
  // Clipping to the screen keeps the scan line reads below inside the image.
  const QRect area = searchArea & scr.rect();
  const QRgb bg = background.rgb();
  ImageMatch best;
  best.inkPixels = 0;
  best.mismatched = -1;
  // QRect's bottom() is the last row inside, hence the + 1: 10 rows from 0 and a picture 8 high
  // try tops 0 to 2.
  for (int top = area.top(); top + pic.height() <= area.bottom() + 1; ++top) {
    for (int left = area.left(); left + pic.width() <= area.right() + 1; ++left) {
      ImageMatch here{QPoint(left, top), 0, 0};
      for (int y = 0; y < pic.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(scr.constScanLine(top + y)) + left;
        for (int x = 0; x < pic.width(); ++x) {
          // Skipped only when both are background, so stray ink on the screen counts against a
          // match: 100 matching ink pixels plus 20 stray ones give 20 of 120.
          if (ChannelDistance(p[x], bg) <= tolerance && ChannelDistance(s[x], bg) <= tolerance) continue;
          ++here.inkPixels;
          if (ChannelDistance(p[x], s[x]) > tolerance) ++here.mismatched;
        }
      }
      // On a tie the earlier place stays, topmost and then leftmost.
      if (best.mismatched < 0 || here.Mismatch() < best.Mismatch()) best = here;
    }
  }
  if (best.mismatched < 0) best = ImageMatch{area.topLeft(), 0, 0};  // the picture does not fit
  return best;
}
