// What every offscreen window test shares: the test application object, the start-up
// before the first test, the check after each test that no window was left open, and
// the helpers that look at what the calculator window shows.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <functional>

#include "core/custom_plan.h"
#include "resources/resource.h"
#include "tests/shared/calculator_window_cases.h"
#include "tests/window/harness.h"

using window_cases::IsHiddenField;
using window_cases::kHiddenFields;

// Red text, smoothed against the background at the glyphs' edges.
bool Reddish(QColor c);
// Exactly red, as the colour hook fills the cells behind a field's characters.
bool PureRed(QColor c);
// The pixels inside `rect` of `image` that `match`.
int CountPixels(const QImage& image, const QRect& rect, bool (*match)(QColor));

// For WhenReady: the modal window over `window`, once there is one.
std::function<QWidget*()> ModalOver(QWidget* window);
// For WhenReady: the open popup menu, once there is one.
QWidget* OpenMenu();

// The base of every offscreen window test: derive from it and add the tests as
// private slots. A test that needs more start-up declares its own initTestCase
// and calls this one first.
class WindowTest : public QObject {
  Q_OBJECT

 protected:
  TestApp app;
  CustomPlanMemory customPlanMemory;  // the windows' memory for the whole test run

 protected slots:
  void initTestCase();  // the platform's start-up, with `app` as the application
  void cleanup();       // gives up pending waits; fails if a window is still shown
};
