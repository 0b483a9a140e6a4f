#include "platform/qt/dialog_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWindow>
#include <limits>

#include "platform/dialog.h"
#include "platform/qt/dialog_accessibility.h"
#include "platform/qt/icons.h"

namespace {

int MulDiv(int number, int numerator, int denominator) {
  const long long product = static_cast<long long>(number) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

// Song (Ming) style families that stand in for the template's font, best first.
constexpr const char* kSongFamilies[] = {"SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW",
                                         "AR PL SungtiL GB", "Noto Serif CJK SC"};

// A group box's frame: as far below the title's line as Fusion puts it, and as dark
// as Fusion's outlines.
constexpr int kGroupBoxTitleGap = 3;
constexpr int kGroupBoxOutlineDarker = 140;

}  // namespace

DialogUnits DialogUnits::Of(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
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
  QFont font(name);
  // Sizes are points at 96 dots per inch; Qt scales logical pixels on dense screens.
  font.setPixelSize(MulDiv(pointSize, 96, 72));
  return font;
}

DialogWindow::DialogWindow(CDialog& host, const DialogTemplate& dialog, QWidget* owner)
    : QDialog(owner, (dialog.appWindow && !owner ? Qt::Window : Qt::Dialog) |
                         Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      host_(host),
      dialog_(dialog),
      systemMenu_(new QMenu(this)) {
  setWindowTitle(ToQt(dialog.caption));
  setFont(DialogFont(dialog.fontName, dialog.fontPointSize));
  const DialogUnits units = DialogUnits::Of(font());
  setFixedSize(units.Map(0, 0, dialog.cx, dialog.cy).size());

  for (const ControlTemplate& control : dialog.controls) controls_.push_back(CreateControl(control, units));

  // Group boxes only frame the controls inside them: keep them below, out of the way.
  for (QWidget* control : controls_)
    if (qobject_cast<QGroupBox*>(control)) control->lower();

  // Tab visits the tab stops in template order (hidden ones are skipped by Qt).
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (!(dialog.controls[i].style & kTabStop)) continue;
    if (previous) setTabOrder(previous, controls_[i]);
    previous = controls_[i];
  }

  // The system menu: the window manager owns the title bar, so the window has its own,
  // with the access keys of the system's own menu.
  systemMenu_->addAction(QStringLiteral("移动(&M)"))->setData(SC_MOVE);
  QAction* close = systemMenu_->addAction(QStringLiteral("关闭(&C)"));
  close->setData(SC_CLOSE);
  close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  close->setShortcutVisibleInContextMenu(true);

  SetUpDialogAccessibility(this, dialog, controls_);
}

QWidget* DialogWindow::CreateControl(const ControlTemplate& control, const DialogUnits& units) {
  const QString text = ToQt(control.text);
  QWidget* widget = nullptr;
  switch (control.kind) {
    case ControlKind::Text: {
      // Labels show their text as it is: no markup and no '&' underline marks.
      auto* label = new TextControl(text, this);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case ControlKind::Icon: {
      auto* label = new QLabel(this);
      if (HICON icon = LoadIconResource(control.icon)) label->setPixmap(QPixmap::fromImage(icon->image));
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      widget = label;
      break;
    }
    case ControlKind::GroupBox:
      widget = new QGroupBox(text, this);
      break;
    case ControlKind::Edit: {
      auto* edit = new EditControl(this);
      edit->setMaxLength(std::numeric_limits<int>::max());  // no limit on the text's length
      widget = edit;
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new ButtonControl(text, this);
      // Enter is the dialog's business (see keyPressEvent), not Qt's default button's.
      button->setAutoDefault(false);
      button->setDefault(control.kind == ControlKind::DefPushButton);
      const int id = control.id;
      connect(button, &QPushButton::clicked, this, [this, id] { host_.SendMessage(WM_COMMAND, WPARAM(id)); });
      widget = button;
      break;
    }
  }
  QRect place = units.Map(control.x, control.y, control.cx, control.cy);
  // A static icon sizes itself to its icon, keeping its top-left corner.
  if (auto* icon = qobject_cast<QLabel*>(widget); icon && control.kind == ControlKind::Icon && !icon->pixmap().isNull())
    place.setSize(icon->pixmap().deviceIndependentSize().toSize());
  widget->setGeometry(place);
  if (!(control.style & kTabStop)) widget->setFocusPolicy(widget->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
  if (!(control.style & kVisible)) widget->hide();  // created hidden, and stays so
  return widget;
}

void DialogWindow::FocusFirstTabStop() {
  for (QWidget* control : controls_) {
    if ((control->focusPolicy() & Qt::TabFocus) && !control->isHidden() && control->isEnabled()) {
      control->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void DialogWindow::PlaceCentred() {
  // The frame is known once the platform window exists (not always before it is
  // shown: a window manager frames a window as it maps it, see CentreAgainIfFramed).
  create();
  framePlaced_ = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  centring_ = framePlaced_.isNull();
  if (centring_ && windowHandle()) windowHandle()->installEventFilter(this);
  move(CentredFrameTopLeft(framePlaced_));
}

QPoint DialogWindow::CentredFrameTopLeft(QMargins frameMargins) const {
  // The whole window, frame included, is centred: over the owner, or in the primary
  // screen's work area, and then moved to lie wholly inside the work area.
  const QSize frame = size().grownBy(frameMargins);
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), frame);
  const QRect over = parentWidget() ? parentWidget()->frameGeometry() : work;
  QPoint topLeft(over.x() + (over.width() - frame.width()) / 2, over.y() + (over.height() - frame.height()) / 2);
  topLeft.setX(std::max(work.left(), std::min(topLeft.x(), work.x() + work.width() - frame.width())));
  topLeft.setY(std::max(work.top(), std::min(topLeft.y(), work.y() + work.height() - frame.height())));
  return topLeft;  // a window's position is its frame's
}

void DialogWindow::CentreAgainIfFramed() {
  // A window manager frames the window as it maps it, and its extents may reach the
  // program after the first paint (on a busy desktop they often do): centred without
  // a frame, the window is centred again, once, when the frame is known. A user
  // cannot have moved it yet, as there is no frame to drag by until then.
  if (!centring_ || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame == framePlaced_) return;
  centring_ = false;
  framePlaced_ = frame;
  // Straight to the platform window: the widget's own move() may take the window to
  // be there already, as it learns of the frame only from the next configure event.
  windowHandle()->setFramePosition(CentredFrameTopLeft(frame));
}

bool DialogWindow::event(QEvent* event) {
  // (The type comes first: events arrive while the members are made.)
  const QEvent::Type type = event->type();
  if (type == QEvent::Paint || type == QEvent::Move || type == QEvent::WindowActivate) CentreAgainIfFramed();
  return QDialog::event(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  // The platform window is shown (mapped, and so framed) when it is first exposed.
  if (watched == windowHandle() && event->type() == QEvent::Expose) CentreAgainIfFramed();
  return QDialog::eventFilter(watched, event);
}

void DialogWindow::End(int result) {
  ending_ = true;
  done(result);
}

HBRUSH DialogWindow::DefaultColours(CDC* dc, unsigned kind) {
  // An edit's text on the base colour, a label's on the window's, from the dialog's
  // palette (the controls' own palettes carry the colours last chosen for them).
  const bool edit = kind == CTLCOLOR_EDIT;
  HBRUSH__& brush = brushes_[edit];
  brush.color = palette().color(edit ? QPalette::Base : QPalette::Window);
  dc->SetTextColor(FromQColor(palette().color(edit ? QPalette::Text : QPalette::WindowText)));
  dc->SetBkColor(FromQColor(brush.color));
  return &brush;
}

int DialogWindow::ControlId(const QWidget* control) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i] == control) return dialog_.controls[i].id;
  return 0;
}

int ControlIdOf(const QWidget* control) {
  const auto* dialog = control ? dynamic_cast<const DialogWindow*>(control->parentWidget()) : nullptr;
  return dialog ? dialog->ControlId(control) : 0;
}

ControlColours DialogWindow::ColoursFor(QWidget* control, unsigned kind) {
  // The object standing for the control: one that DDX_Control attached, or else the
  // dialog's plain one.
  CWnd* wnd = nullptr;
  for (std::size_t i = 0; !wnd && i < controls_.size(); ++i) {
    if (controls_[i] != control) continue;
    wnd = host_.ControlForId(dialog_.controls[i].id);
    if (!wnd) wnd = host_.controls_[i].get();
  }

  HDC__ colours;
  CDC dc(&colours);
  const HBRUSH fallback = DefaultColours(&dc, kind);
  const HBRUSH brush = host_.OnCtlColor(&dc, wnd, kind);
  return ControlColours{ToQColor(dc.GetTextColor()), ToQColor(dc.GetBkColor()),
                        (brush ? brush : fallback)->color};
}

bool DialogWindow::HandleDialogKey(const QKeyEvent& event) {
  const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const int key = event.key();
  if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // Enter presses a focused push button; anywhere else it is the OK command.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
    else host_.SendMessage(WM_COMMAND, IDOK);
  } else if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
    host_.SendMessage(WM_COMMAND, IDCANCEL);
  } else if (modifiers == Qt::NoModifier && key == Qt::Key_F1) {
    host_.SendMessage(WM_COMMAND, ID_HELP);
  } else if (modifiers == Qt::AltModifier && key == Qt::Key_F4) {
    host_.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  } else if ((modifiers == Qt::AltModifier && key == Qt::Key_Space) ||
             (modifiers == Qt::NoModifier && key == Qt::Key_Menu) ||
             (modifiers == Qt::ShiftModifier && key == Qt::Key_F10)) {
    // Alt+Space seldom gets here under a window manager, which keeps it for its own
    // menu; the Menu key and Shift+F10 open the window's menu from any control.
    ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
  } else {
    return false;
  }
  return true;
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogKey(*event)) event->ignore();
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  if (ending_) {
    event->accept();
    return;
  }
  // The close button and the window manager's close ask the dialog, which decides.
  event->ignore();
  host_.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void DialogWindow::paintEvent(QPaintEvent*) { host_.SendMessage(WM_PAINT); }

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  // A right click anywhere but on an edit (which has its own menu) opens the window's
  // menu. The menu key arrives as a key too, which HandleDialogKey answers for every
  // platform alike, so its context-menu request is left unanswered here.
  if (event->reason() != QContextMenuEvent::Keyboard) ShowSystemMenu(event->globalPos());
}

void DialogWindow::ShowSystemMenu(QPoint globalPos) {
  if (QAction* chosen = systemMenu_->exec(globalPos)) host_.SendMessage(WM_SYSCOMMAND, chosen->data().toUInt());
}

void TextControl::paintEvent(QPaintEvent* event) {
  const ControlColours colours = dialog_->ColoursFor(this, CTLCOLOR_STATIC);
  if (palette().color(QPalette::WindowText) != colours.text) {
    QPalette changed = palette();
    changed.setColor(QPalette::WindowText, colours.text);
    setPalette(changed);
  }
  {
    QPainter painter(this);
    painter.fillRect(rect(), colours.fill);
    if (!text().isEmpty() && colours.background != colours.fill) {
      const QFontMetrics metrics(font());
      painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(text()), metrics.height()), colours.background);
    }
  }
  QLabel::paintEvent(event);
}

void EditControl::keyPressEvent(QKeyEvent* event) {
  if (!dialog_->HandleDialogKey(*event)) QLineEdit::keyPressEvent(event);
}

void EditControl::contextMenuEvent(QContextMenuEvent* event) {
  // The menu key opens the window's menu (see DialogWindow::contextMenuEvent).
  if (event->reason() == QContextMenuEvent::Keyboard) return;
  QLineEdit::contextMenuEvent(event);
}

void ButtonControl::keyPressEvent(QKeyEvent* event) {
  if (!dialog_->HandleDialogKey(*event)) QPushButton::keyPressEvent(event);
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
  painter.fillRect(inside, colours.fill);
  const QRect cells = TextCells(colours);
  if (!cells.isEmpty()) painter.fillRect(cells, colours.background);
  return cells;
}

void EditControl::paintEvent(QPaintEvent* event) {
  const ControlColours colours = dialog_->ColoursFor(this, CTLCOLOR_EDIT);
  if (palette().color(QPalette::Text) != colours.text) {
    QPalette changed = palette();
    changed.setColor(QPalette::Text, colours.text);
    setPalette(changed);
  }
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
