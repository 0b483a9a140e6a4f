// Internal to the Win32 backend: one run of a CDialog by the system's dialog
// manager, from the executable's dialog resource, and the dialog procedure that
// hands the dialog's messages to the message maps.
#pragma once


#include "platform/dialog.h"
#include "platform/win32/win32_bridge.h"

class DialogWindow {
 public:
  DialogWindow(CDialog& host, const DialogTemplate& dialog);

  // Runs the dialog modally over `owner` (may be null) until EndDialog; returns its
  // result, or -1 when the window could not be made.
  INT_PTR Run(HWND owner);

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
  CWnd passing_;
};
