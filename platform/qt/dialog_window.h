// Internal to the platform: the Qt window that shows a CDialog, built from its
// template, and the dialog manager's keyboard, menu, paint and colour behaviour.
#pragma once

#include <QDialog>
#include <vector>

#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resources.h"

class CDC;
class CDialog;
class QMenu;
class WindowCentring;

class DialogWindow : public QDialog, public ControlHost {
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
  ControlColours ColoursFor(QWidget* control, unsigned kind) override;
  // Sets the platform's default colours for a control of `kind` into `dc` and returns
  // the default brush.
  HBRUSH DefaultColours(CDC* dc, unsigned kind);

  // The keys the dialog takes before the focused control sees them, as a dialog
  // manager does: Enter, Esc, F1, Alt+F4, and Alt+Space, the Menu key and Shift+F10
  // for the system menu. False for any other key.
  bool HandleDialogKey(const QKeyEvent& event) override;

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units);
  void ShowSystemMenu(QPoint globalPos);

  CDialog& host_;
  const DialogTemplate& dialog_;
  QMenu* systemMenu_;
  WindowCentring* centring_;
  std::vector<QWidget*> controls_;
  bool ending_ = false;
  HBRUSH__ brushes_[2];  // the default brushes of labels and edits
};

// The template number of a dialog's control (see DialogWindow::ControlId).
int ControlIdOf(const QWidget* control);
