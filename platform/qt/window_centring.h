// Internal to the platform: a dialog window centred, frame included, over its owner
// or in the primary screen's work area, and kept inside the work area; centred again,
// once, when a window manager's frame turns out different from the one it was placed
// with.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>

class QWidget;

class WindowCentring : public QObject {
 public:
  // For `window` (a top-level widget, which must outlive this object).
  explicit WindowCentring(QWidget* window);

  // Makes the platform window and places it centred with the frame known now.
  void Place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPoint CentredFrameTopLeft(QMargins frameMargins) const;
  void CentreAgainIfFramed();

  QWidget* window_;
  bool centring_ = false;  // until a window manager's frame is known
  QMargins framePlaced_;   // the frame it was centred with
};
