#include "platform/win32/dialog_window.h"

#include "platform/resources.h"

std::unique_ptr<ModalWindow> OpenModalWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, CWnd* owner) {
  return std::make_unique<DialogWindow>(dialog, dialogTemplate, owner ? owner->GetSafeHwnd() : nullptr);
}

DialogWindow::DialogWindow(CDialog& host, const DialogTemplate& dialog, HWND owner)
    : host_(host), dialog_(dialog), owner_(owner) {}

int DialogWindow::Run() {
  // The template is the executable's dialog resource of that number, in the
  // language it is tagged with, as every dialog of a Windows program is.
  return int(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(dialog_.id), owner_,
                             &DialogWindow::Procedure, reinterpret_cast<LPARAM>(this)));
}

void DialogWindow::End(int result) {
  if (const HWND window = host_.GetSafeHwnd()) ::EndDialog(window, result);
}

HWND DialogWindow::UnattachedControl(int id) {
  const HWND window = host_.GetSafeHwnd();
  return window ? ::GetDlgItem(window, id) : nullptr;
}

HBRUSH DialogWindow::DefaultColours(CDC* dc, CWnd* control, UINT kind) {
  const HWND window = host_.GetSafeHwnd();
  if (!window) return nullptr;
  return reinterpret_cast<HBRUSH>(DefWindowProcW(window, WM_CTLCOLORMSGBOX + kind,
                                                 reinterpret_cast<WPARAM>(dc->GetSafeHdc()),
                                                 reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr)));
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    return reinterpret_cast<DialogWindow*>(lParam)->Start(window);
  }
  auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(window, DWLP_USER));
  return self ? self->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR DialogWindow::Start(HWND window) {
  host_.Attach(window, 0);
  // The dialog manager makes the controls in template order, each after the last.
  // An edit's text has no length limit (the dialog manager's edits stop at 30,000
  // characters otherwise).
  HWND child = GetWindow(window, GW_CHILD);
  for (const ControlTemplate& control : dialog_.controls) {
    if (control.kind == ControlKind::Edit) SendMessageW(child, EM_SETLIMITTEXT, 0, 0);
    child = GetWindow(child, GW_HWNDNEXT);
  }
  const BOOL focusFirst = host_.OnInitDialog();
  PlaceCentred();
  return focusFirst;
}

INT_PTR DialogWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_COMMAND:
      // Menu items, accelerators and button clicks; controls' other notices are not commands.
      if (HIWORD(wParam) > 1) return FALSE;
      return host_.OnWndMsg(WM_COMMAND, wParam, lParam, &result);
    case WM_SYSCOMMAND:
      return host_.OnWndMsg(WM_SYSCOMMAND, wParam, lParam, &result);
    case WM_CLOSE:
      host_.OnClose();
      return TRUE;
    case WM_HELP:
      // F1 in the dialog or any of its controls: the standard help command.
      host_.OnWndMsg(WM_COMMAND, ID_HELP, 0, &result);
      return TRUE;
    case WM_PAINT:
      // A handler that leaves the window unpainted gets the dialog's default painting.
      if (!host_.OnWndMsg(WM_PAINT, wParam, lParam, &result)) return FALSE;
      return !GetUpdateRect(host_.GetSafeHwnd(), nullptr, FALSE);
    case WM_ICONERASEBKGND:
      return host_.OnWndMsg(message, wParam, lParam, &result);
    case WM_QUERYDRAGICON:
      // One of the messages whose answer the dialog procedure returns itself.
      return host_.OnWndMsg(message, wParam, lParam, &result) ? INT_PTR(result) : FALSE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      CDC dc(reinterpret_cast<HDC>(wParam));
      const HBRUSH brush =
          host_.OnCtlColor(&dc, ControlFor(reinterpret_cast<HWND>(lParam)), message - WM_CTLCOLORMSGBOX);
      return reinterpret_cast<INT_PTR>(brush);
    }
  }
  return FALSE;
}

CWnd* DialogWindow::ControlFor(HWND control) {
  // The member attached to it, else an object standing for it during the call.
  const int id = GetDlgCtrlID(control);
  if (id != IDC_STATIC)
    if (CWnd* attached = host_.ControlForId(id)) return attached;
  passing_.Attach(control, id);
  return &passing_;
}

void DialogWindow::PlaceCentred() const {
  const HWND window = host_.GetSafeHwnd();
  const HWND owner = GetWindow(window, GW_OWNER);
  // Over the owner when there is one; else in the primary monitor's work area.
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT centre = area;
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) {
    GetWindowRect(owner, &centre);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor)) area = monitor.rcWork;
  }
  RECT frame{};
  GetWindowRect(window, &frame);
  const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
  LONG left = centre.left + (centre.right - centre.left - width) / 2;
  LONG top = centre.top + (centre.bottom - centre.top - height) / 2;
  // Moved if needed to lie wholly inside the work area (its top-left corner first).
  if (left + width > area.right) left = area.right - width;
  if (top + height > area.bottom) top = area.bottom - height;
  if (left < area.left) left = area.left;
  if (top < area.top) top = area.top;
  SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
