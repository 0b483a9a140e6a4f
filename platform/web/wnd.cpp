#include "platform/wnd.h"

#include "platform/backend.h"
#include "platform/web/dom.h"
#include "platform/web/web_bridge.h"

CString WindowText(HWND window) { return window ? DomText(window->window, window->index) : CString(); }

void SetWindowTextUtf8(HWND window, const char* text) {
  if (window) DomSetText(window->window, window->index, text);
}

HICON CWnd::SetIcon(HICON icon, BOOL) {
  // The title bar shows one icon, drawn at the size it needs.
  if (m_hWnd && icon) DomSetIcon(m_hWnd->window, -1, icon->rgba.data(), icon->width, icon->height);
  return icon;
}

BOOL CWnd::IsIconic() const { return FALSE; }  // a page's window is never minimised

void CWnd::GetClientRect(CRect* rect) const {
  *rect = m_hWnd ? CRect{0, 0, m_hWnd->width, m_hWnd->height} : CRect{};
}

void CWnd::OnSysCommand(UINT id, LPARAM) {
  // A page's window does not move: SC_MOVE has nothing to do.
  if ((id & 0xFFF0) == SC_CLOSE) OnClose();
}

void CWnd::OnClose() {}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
  if (!m_hMenu) return FALSE;
  DomAppendMenu(m_hMenu->window, (flags & MF_SEPARATOR) != 0, id, text);
  return TRUE;
}

// The page paints the window itself: there is no surface to draw an icon on.
BOOL CDC::DrawIcon(int, int, HICON) { return FALSE; }

struct CPaintDC::PaintState {
  HDC__ dc;
};

CPaintDC::CPaintDC(CWnd*) : state_(new PaintState{{kDefaultText, kDefaultFace, nullptr}}) { m_hDC = &state_->dc; }

CPaintDC::~CPaintDC() = default;
