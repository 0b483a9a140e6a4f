// Internal to the Win32 backend: one run of a CDialog by the system's dialog
// manager, from its in-memory template, and the dialog procedure that hands the
// dialog's messages to the message maps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dialog.h"
#include "platform/win32/win32_bridge.h"

class DialogWindow {
 public:
  DialogWindow(CDialog& host, const DialogTemplate& dialog);

  // Runs the dialog modally over `owner` (may be null) until EndDialog; returns its
  // result, or -1 when the window could not be made.
  INT_PTR Run(HWND owner);

  // The object standing for one of the dialog's controls (nullptr for none of them).
  CWnd* ControlFor(HWND control) const;

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Start(HWND window);  // WM_INITDIALOG
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceCentred() const;

  CDialog& host_;
  const DialogTemplate& dialog_;
  std::vector<std::uint32_t> template_;
};
