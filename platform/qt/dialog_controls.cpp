#include "platform/qt/dialog_controls.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/qt/qt_bridge.h"

namespace {

// A group box's frame: as far below the title's line as Fusion puts it, and as dark
// as Fusion's outlines.
constexpr int kGroupBoxTitleGap = 3;
constexpr int kGroupBoxOutlineDarker = 140;

// Gives `widget` the text colour its dialog chose, changing the palette only when it
// differs (a new palette repaints the widget).
void UseTextColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  if (widget->palette().color(role) == colour) return;
  QPalette changed = widget->palette();
  changed.setColor(role, colour);
  widget->setPalette(changed);
}

}  // namespace

void TextControl::paintEvent(QPaintEvent* event) {
  const ControlColours colours = host_.ColoursFor(this);
  UseTextColour(this, QPalette::WindowText, ToQColor(colours.text));
  {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(colours.fill));
    if (!text().isEmpty() && colours.background != colours.fill) {
      const QFontMetrics metrics(font());
      painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(text()), metrics.height()), ToQColor(colours.background));
    }
  }
  QLabel::paintEvent(event);
}

void EditControl::keyPressEvent(QKeyEvent* event) {
  if (!host_.HandleDialogKey(*event)) QLineEdit::keyPressEvent(event);
}

void EditControl::contextMenuEvent(QContextMenuEvent* event) {
  // The menu key opens the window's menu (see DialogWindow::contextMenuEvent).
  if (event->reason() == QContextMenuEvent::Keyboard) return;
  QLineEdit::contextMenuEvent(event);
}

void ButtonControl::keyPressEvent(QKeyEvent* event) {
  if (!host_.HandleDialogKey(*event)) QPushButton::keyPressEvent(event);
}

void DialogStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  if (element == PE_FrameGroupBox) {
    // Only a frame below the title: the box's inside is the dialog's own background,
    // the surface its labels draw on too (Fusion would tint it).
    const int titleHeight = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                     option->fontMetrics.height()) + kGroupBoxTitleGap;
    const QRectF frame = QRectF(option->rect.adjusted(0, titleHeight, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(option->palette.color(QPalette::Window).darker(kGroupBoxOutlineDarker));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();
    return;
  }
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  const auto* edit = dynamic_cast<const EditControl*>(widget);
  if (element == PE_PanelLineEdit && frame && edit) {
    if (edit->PaintingTextOnly()) return;  // the frame is drawn already
    QStyleOptionFrame unfilled(*frame);
    unfilled.palette.setBrush(QPalette::Base, Qt::transparent);
    QProxyStyle::drawPrimitive(element, &unfilled, painter, widget);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect EditControl::TextCells(const ControlColours& colours) const {
  if (text().isEmpty() || colours.background == colours.fill) return QRect();
  // The cursor's line stands in the middle of cursorRect(), and the text starts as far
  // left of it as the characters before the cursor reach.
  const QFontMetrics metrics(font());
  const QRect cursor = cursorRect();
  const int cursorX = cursor.left() + cursor.width() / 2;
  const int start = cursorX - metrics.horizontalAdvance(text().left(cursorPosition()));
  return QRect(start, cursor.top(), metrics.horizontalAdvance(text()), metrics.height());
}

QRect EditControl::FillInside(const ControlColours& colours) {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
  QPainter painter(this);
  painter.setClipRect(inside);
  painter.fillRect(inside, ToQColor(colours.fill));
  const QRect cells = TextCells(colours);
  if (!cells.isEmpty()) painter.fillRect(cells, ToQColor(colours.background));
  return cells;
}

void EditControl::paintEvent(QPaintEvent* event) {
  const ControlColours colours = host_.ColoursFor(this);
  UseTextColour(this, QPalette::Text, ToQColor(colours.text));
  const QRect filled = FillInside(colours);
  QLineEdit::paintEvent(event);
  // The line edit scrolls its text while it paints (to a new text's start, after the
  // cursor), so the cells above stand where the text was at the last paint. When the
  // text has moved since, the inside is painted again with the text where it is now.
  if (TextCells(colours) != filled) {
    textOnly_ = true;
    FillInside(colours);
    QLineEdit::paintEvent(event);
    textOnly_ = false;
  }
}
