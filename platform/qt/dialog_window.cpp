#include "platform/qt/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <limits>

#include "platform/dialog.h"
#include "platform/qt/dialog_accessibility.h"
#include "platform/qt/window_centring.h"

std::unique_ptr<ModalWindow> OpenModalWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, CWnd* owner) {
  return std::make_unique<DialogWindow>(dialog, dialogTemplate, WidgetOf(owner));
}

DialogWindow::DialogWindow(CDialog& host, const DialogTemplate& dialog, QWidget* owner)
    : QDialog(owner, (dialog.appWindow && !owner ? Qt::Window : Qt::Dialog) |
                         Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      DrawnDialogWindow(host, dialog),
      systemMenu_(new QMenu(this)),
      centring_(new WindowCentring(this)) {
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
      auto* label = new TextControl(text, this, *this);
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
      auto* edit = new EditControl(this, *this);
      edit->setMaxLength(std::numeric_limits<int>::max());  // no limit on the text's length
      widget = edit;
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
      auto* button = new ButtonControl(text, this, *this);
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

int DialogWindow::RunShown(bool focusFirst) {
  if (focusFirst) FocusFirstTabStop();
  centring_->Place();
  return exec();
}

void DialogWindow::End(int result) {
  ending_ = true;
  done(result);
}

DrawnDialogWindow::Colours DialogWindow::PlatformColours(UINT kind) const {
  const bool edit = kind == CTLCOLOR_EDIT;
  return {FromQColor(palette().color(edit ? QPalette::Text : QPalette::WindowText)),
          FromQColor(palette().color(edit ? QPalette::Base : QPalette::Window))};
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

ControlColours DialogWindow::ColoursFor(QWidget* control) {
  return ColoursOfControl(std::size_t(std::find(controls_.begin(), controls_.end(), control) - controls_.begin()));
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

void DialogWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // A window that a modal dialog over it blocks hands the activation on to that
  // dialog, as the dialog manager does: a popup menu closing as the dialog opens (the
  // About box from the window's menu) would otherwise leave the keys with the
  // blocked window, which takes none.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != this && modal->isVisible()) modal->activateWindow();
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
