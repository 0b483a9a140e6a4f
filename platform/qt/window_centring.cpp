#include "platform/qt/window_centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

WindowCentring::WindowCentring(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
}

void WindowCentring::Place() {
  // The frame is known once the platform window exists (not always before it is
  // shown: a window manager frames a window as it maps it, see CentreAgainIfFramed).
  (void)window_->winId();  // makes the platform window
  QWindow* platformWindow = window_->windowHandle();
  framePlaced_ = platformWindow ? platformWindow->frameMargins() : QMargins();
  centring_ = framePlaced_.isNull();
  if (centring_ && platformWindow) platformWindow->installEventFilter(this);
  window_->move(CentredFrameTopLeft(framePlaced_));
}

QPoint WindowCentring::CentredFrameTopLeft(QMargins frameMargins) const {
  // The whole window, frame included, is centred: over the owner, or in the primary
  // screen's work area, and then moved to lie wholly inside the work area.
  const QWidget* owner = window_->parentWidget();
  const QSize frame = window_->size().grownBy(frameMargins);
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), frame);
  const QRect over = owner ? owner->frameGeometry() : work;
  QPoint topLeft(over.x() + (over.width() - frame.width()) / 2, over.y() + (over.height() - frame.height()) / 2);
  topLeft.setX(std::max(work.left(), std::min(topLeft.x(), work.x() + work.width() - frame.width())));
  topLeft.setY(std::max(work.top(), std::min(topLeft.y(), work.y() + work.height() - frame.height())));
  return topLeft;  // a window's position is its frame's
}

void WindowCentring::CentreAgainIfFramed() {
  // A window manager frames the window as it maps it, and its extents may reach the
  // program after the first paint (on a busy desktop they often do): centred without
  // a frame, the window is centred again, once, when the frame is known. A user
  // cannot have moved it yet, as there is no frame to drag by until then.
  QWindow* platformWindow = window_->windowHandle();
  if (!centring_ || !platformWindow) return;
  const QMargins frame = platformWindow->frameMargins();
  if (frame == framePlaced_) return;
  centring_ = false;
  framePlaced_ = frame;
  // Straight to the platform window: the widget's own move() may take the window to
  // be there already, as it learns of the frame only from the next configure event.
  platformWindow->setFramePosition(CentredFrameTopLeft(frame));
}

bool WindowCentring::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == window_ && (type == QEvent::Paint || type == QEvent::Move || type == QEvent::WindowActivate))
    CentreAgainIfFramed();
  // The platform window is shown (mapped, and so framed) when it is first exposed.
  else if (watched == window_->windowHandle() && type == QEvent::Expose)
    CentreAgainIfFramed();
  return false;
}
