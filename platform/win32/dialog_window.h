// Internal to the Win32 backend: one run of a CDialog by the system's dialog
// manager, from the executable's dialog resource, and the dialog procedure that
// hands the dialog's messages to the message maps.
#pragma once

#include "platform/dialog.h"
#include "platform/win32/win32_bridge.h"

class DialogWindow : public ModalWindow {
 public:
  // For a run over `owner` (may be null).
  DialogWindow(CDialog& host, const DialogTemplate& dialog, HWND owner);

  // The dialog manager makes the window from the executable's dialog resource and
  // runs it; the dialog stands for it from WM_INITDIALOG on.
  int Run() override;
  void End(int result) override;
  // The control by the dialog manager's own lookup: the system keeps the controls, and
  // an object stands for one only once someone asks for it, so that an open window
  // costs no more than the dialog manager's.
  HWND UnattachedControl(int id) override;
  // The system's defaults: its colours set on the context, its brush returned.
  HBRUSH DefaultColours(CDC* dc, CWnd* control, UINT kind) override;

  // The object standing for one of the dialog's controls: the member attached to it,
  // or one that stands for it until the next call.
  CWnd* ControlFor(HWND control);

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Start(HWND window);  // WM_INITDIALOG
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceCentred() const;

  CDialog& host_;
  const DialogTemplate& dialog_;
  HWND owner_;
  CWnd passing_;
};
