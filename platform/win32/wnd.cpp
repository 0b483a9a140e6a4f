/*
 * Carries the calls on a window, its system menu and its device contexts through to the Win32
 * functions of the same purpose. Messages travel two ways: SendMessage enters the window's
 * procedure, while OnSysCommand and OnClose hand theirs on to the system's default. Without a
 * window handle most calls do nothing and give a null or zero result.
 */
#include "platform/wnd.h"

#include "platform/win32/win32_bridge.h"

CMenu* CWnd::GetSystemMenu(BOOL revert) {
  const HMENU menu = m_hWnd ? ::GetSystemMenu(m_hWnd, revert) : nullptr;
  if (!menu) {
    systemMenu_.reset();
    return nullptr;
  }
  // The wrapper is kept while the handle stays the same, so repeated calls return the same
  // pointer; a changed or missing menu ends it.
  if (!systemMenu_ || systemMenu_->m_hMenu != menu) systemMenu_ = std::make_unique<CMenu>(menu);
  return systemMenu_.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  if (!m_hWnd) return nullptr;
  return reinterpret_cast<HICON>(
      ::SendMessageW(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::IsIconic() const { return m_hWnd && ::IsIconic(m_hWnd); }

void CWnd::GetClientRect(CRect* rect) const {
  RECT client{};
  if (m_hWnd) ::GetClientRect(m_hWnd, &client);
  *rect = CRect{int(client.left), int(client.top), int(client.right), int(client.bottom)};
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Through the window's procedure, so that what no map handles gets the default.
  if (m_hWnd) return ::SendMessageW(m_hWnd, message, wParam, lParam);
  // With no window the message goes straight to the maps, and stays 0 if none answers.
  LRESULT result = 0;
  OnWndMsg(message, wParam, lParam, &result);
  return result;
}


// Everything the system menu can ask for (move, close, the menu itself from the
// keyboard) is the system's default.
void CWnd::OnSysCommand(UINT id, LPARAM lParam) {
  // DefWindowProcW, not SendMessage, which would lead back through the map to this handler.
  if (m_hWnd) DefWindowProcW(m_hWnd, WM_SYSCOMMAND, id, lParam);
}

void CWnd::OnClose() {
  if (m_hWnd) DefWindowProcW(m_hWnd, WM_CLOSE, 0, 0);
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
  if (!m_hMenu) return FALSE;
  if (flags & MF_SEPARATOR) return ::AppendMenuW(m_hMenu, flags, id, nullptr);
  return ::AppendMenuW(m_hMenu, flags, id, Widen(text ? text : "").c_str());
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return m_hDC && icon && ::DrawIcon(m_hDC, x, y, icon); }

struct CPaintDC::PaintState {
  HWND window;
  PAINTSTRUCT paint;
};

CPaintDC::CPaintDC(CWnd* window) : state_(new PaintState{window->GetSafeHwnd(), {}}) {
  m_hDC = BeginPaint(state_->window, &state_->paint);
}

// Uses the handle stored at construction, so BeginPaint and EndPaint name the same window even if
// the CWnd is detached in between.
CPaintDC::~CPaintDC() { EndPaint(state_->window, &state_->paint); }
