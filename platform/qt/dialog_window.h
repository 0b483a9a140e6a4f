// Internal to the platform: the Qt window that shows a CDialog, built from its
// template, and the dialog manager's keyboard, menu, paint and colour behaviour.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <vector>

#include "platform/qt/qt_bridge.h"
#include "platform/resources.h"

class CDC;
class CDialog;
class QMenu;

// The colours a control is drawn with, asked from the dialog before each paint.
struct ControlColours {
  QColor text;
  QColor background;  // behind the characters
  QColor fill;        // the rest of the control
};

class DialogWindow : public QDialog {
 public:
  DialogWindow(CDialog& host, const DialogTemplate& dialog, QWidget* owner);

  // The widget of each template control, in template order.
  const std::vector<QWidget*>& controls() const { return controls_; }
  // The template number of one of them: IDC_STATIC for unnumbered ones, 0 for a
  // widget that is none of this dialog's controls.
  int ControlId(const QWidget* control) const;
  QMenu* systemMenu() const { return systemMenu_; }
  void FocusFirstTabStop();
  // Centres the whole window, frame included, over its owner or in the primary
  // screen's work area, inside the work area; again once a window manager has framed it.
  void PlaceCentred();
  void End(int result);

  // Asks the dialog's colour handler how to draw `control`.
  ControlColours ColoursFor(QWidget* control, unsigned kind);
  // Sets the platform's default colours for a control of `kind` into `dc` and returns
  // the default brush.
  HBRUSH DefaultColours(CDC* dc, unsigned kind);

  // The keys the dialog takes before the focused control sees them, as a dialog
  // manager does: Enter, Esc, F1, Alt+F4, and Alt+Space, the Menu key and Shift+F10
  // for the system menu. False for any other key.
  bool HandleDialogKey(const QKeyEvent& event);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units);
  void ShowSystemMenu(QPoint globalPos);
  QPoint CentredFrameTopLeft(QMargins frameMargins) const;
  void CentreAgainIfFramed();

  CDialog& host_;
  const DialogTemplate& dialog_;
  QMenu* systemMenu_;
  std::vector<QWidget*> controls_;
  bool ending_ = false;
  bool centring_ = false;  // until a window manager's frame is known
  QMargins framePlaced_;   // the frame it was centred with
  HBRUSH__ brushes_[2];  // the default brushes of labels and edits
};

// A static text that takes its colours from the dialog.
class TextControl : public QLabel {
 public:
  TextControl(const QString& text, DialogWindow* dialog) : QLabel(text, dialog), dialog_(dialog) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DialogWindow* dialog_;
};

// An edit that takes its colours from the dialog. The text background colour fills
// only the cells behind the characters; the fill colour the rest of the field.
class EditControl : public QLineEdit {
 public:
  explicit EditControl(DialogWindow* dialog) : QLineEdit(dialog), dialog_(dialog) {}
  // True while the control paints its text a second time over its own frame.
  bool PaintingTextOnly() const { return textOnly_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Where the text background goes: behind the characters as the line edit's scroll
  // places them now; empty when there is no text or no background of its own.
  QRect TextCells(const ControlColours& colours) const;
  // Fills the inside of the frame with the fill and the text background; returns the
  // text cells it filled.
  QRect FillInside(const ControlColours& colours);

  DialogWindow* dialog_;
  bool textOnly_ = false;
};

// A push button whose dialog sees each key first.
class ButtonControl : public QPushButton {
 public:
  ButtonControl(const QString& text, DialogWindow* dialog) : QPushButton(text, dialog), dialog_(dialog) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  DialogWindow* dialog_;
};

// The platform's look: Fusion, except that an EditControl's panel is drawn without
// its base, since the control has filled it in the colours its dialog chose.
class DialogStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// The template number of a dialog's control (see DialogWindow::ControlId).
int ControlIdOf(const QWidget* control);
