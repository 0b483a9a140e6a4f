// Internal to the platform: the Qt window that shows a CDialog, built from its
// template, and the dialog manager's keyboard, menu, paint and colour behaviour.
#pragma once

#include <QDialog>
#include <vector>

#include "platform/drawn_backend.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_bridge.h"
#include "platform/resources.h"

class CDialog;
class QMenu;
class WindowCentring;

class DialogWindow : public QDialog, public ControlHost, public DrawnDialogWindow {
 public:
  DialogWindow(CDialog& host, const DialogTemplate& dialog, QWidget* owner);

  // The widget of each template control, in template order.
  const std::vector<QWidget*>& controls() const { return controls_; }
  // The template number of one of them: IDC_STATIC for unnumbered ones, 0 for a
  // widget that is none of this dialog's controls.
  int ControlId(const QWidget* control) const;
  void End(int result) override;

  // Asks the dialog's colour handler how to draw `control`, one of its labels or edits.
  ControlColours ColoursFor(QWidget* control) override;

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
  HWND WindowHandle() override { return ToHwnd(this); }
  HMENU SystemMenuHandle() override { return ToHmenu(systemMenu_); }
  HWND ControlHandle(std::size_t index) override { return ToHwnd(controls_[index]); }
  // An edit's text on the base colour, a label's on the window's, from the dialog's
  // palette (the controls' own palettes carry the colours last chosen for them).
  Colours PlatformColours(UINT kind) const override;
  // Centres the whole window, frame included (again once a window manager has framed
  // it, see WindowCentring), and runs it (QDialog::exec).
  int RunShown(bool focusFirst) override;

  QWidget* CreateControl(const ControlTemplate& control, const DialogUnits& units);
  void FocusFirstTabStop();
  void ShowSystemMenu(QPoint globalPos);

  QMenu* systemMenu_;
  WindowCentring* centring_;
  std::vector<QWidget*> controls_;
  bool ending_ = false;
};

// The template number of a dialog's control (see DialogWindow::ControlId).
int ControlIdOf(const QWidget* control);
