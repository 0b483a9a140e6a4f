/*
 * Gives the offscreen window tests their pixel matchers, window finders, start-up and after-test
 * check. Both finders return null until a fitting window exists, so a caller can poll them.
 */
#include "tests/window/window_test.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
bool Reddish(QColor c) { return c.red() > 200 && c.green() < 140 && c.blue() < 140; }

bool PureRed(QColor c) { return c == QColor(255, 0, 0); }

int CountPixels(const QImage& image, const QRect& rect, bool (*match)(QColor)) {
  int count = 0;
  // QRect's bottom() and right() are the last row and column inside it, hence <=.
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (match(image.pixelColor(x, y))) ++count;
  return count;
}

std::function<QWidget*()> ModalOver(QWidget* window) {
  return [window]() -> QWidget* {
    QWidget* modal = QApplication::activeModalWidget();
    // When `window` is itself the active modal window, nothing lies over it yet.
    return modal != window ? modal : nullptr;
  };
}

QWidget* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void WindowTest::initTestCase() {
  AfxWinInit();
  QVERIFY(AfxGetApp() == &app);
}

void WindowTest::cleanup() {
  CancelPendingWaits();
  // No window is left behind by a test.
  for (QWidget* widget : QApplication::topLevelWidgets())
    QVERIFY2(!widget->isVisible(), qPrintable(widget->windowTitle()));
  app.helpRequests.clear();
}
