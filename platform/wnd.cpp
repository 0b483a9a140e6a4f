// The part of CWnd that is the same on every platform: an object stands for one
// window (and a control's id) from Attach to Detach.
#include "platform/wnd.h"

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
