// Internal to the platform: the Qt widgets a dialog's controls are made of. Labels
// and edits take their colours from their dialog before each paint, and every key
// goes to the dialog first, as the dialog manager has it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

#include "platform/drawn_backend.h"

class QKeyEvent;

// What a control asks of the dialog it belongs to.
class ControlHost {
 public:
  // How to draw `control`, a label or an edit, asked before each paint.
  virtual ControlColours ColoursFor(QWidget* control) = 0;
  // Takes a dialog key (Enter, Esc, F1, ...) before the control; false for any other.
  virtual bool HandleDialogKey(const QKeyEvent& event) = 0;

 protected:
  ~ControlHost() = default;
};

// A static text that takes its colours from the dialog.
class TextControl : public QLabel {
 public:
  TextControl(const QString& text, QWidget* dialog, ControlHost& host) : QLabel(text, dialog), host_(host) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ControlHost& host_;
};

// An edit that takes its colours from the dialog. The text background colour fills
// only the cells behind the characters; the fill colour the rest of the field.
class EditControl : public QLineEdit {
 public:
  EditControl(QWidget* dialog, ControlHost& host) : QLineEdit(dialog), host_(host) {}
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

  ControlHost& host_;
  bool textOnly_ = false;
};

// A push button whose dialog sees each key first.
class ButtonControl : public QPushButton {
 public:
  ButtonControl(const QString& text, QWidget* dialog, ControlHost& host) : QPushButton(text, dialog), host_(host) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ControlHost& host_;
};

// The platform's look: Fusion, except that an EditControl's panel is drawn without
// its base, since the control has filled it in the colours its dialog chose, and a
// group box is only a frame below its title.
class DialogStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
