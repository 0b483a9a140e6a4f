// The part of CWnd that is the same on every platform: an object stands for one
// window (and a control's id) from Attach to Detach.
#include "platform/wnd.h"

#include "platform/backend.h"

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

void CWnd::Attach(HWND window, int id) {
  m_hWnd = window;
  id_ = id;
}

void CWnd::Detach() {
  m_hWnd = nullptr;
  systemMenu_.reset();
}

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

// CWnd's own map: the system menu's commands, to the backend's OnSysCommand.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

int CWnd::GetDlgItemText(int id, CString& text) const {
  const CWnd* item = GetDlgItem(id);
  text = WindowText(item ? item->GetSafeHwnd() : nullptr);
  return text.GetLength();
}
