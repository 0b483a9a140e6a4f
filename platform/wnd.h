// CWnd and the small classes around it: a window or control of a dialog, its system
// menu, and the device context that paint and colour handlers draw with.
#pragma once

#include <memory>

#include "platform/cstring.h"
#include "platform/message_map.h"
#include "platform/win_types.h"

class CMenu;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  int GetDlgCtrlID() const { return id_; }
  virtual CWnd* GetDlgItem(int id) const;

  // The whole text of control `id` (empty when there is none); returns its length.
  int GetDlgItemText(int id, CString& text) const;

  // The window's system menu, or nullptr for a window that has none.
  CMenu* GetSystemMenu(BOOL revert);
  HICON SetIcon(HICON icon, BOOL bigIcon);
  // With CPaintDC, DrawIcon and WM_ICONERASEBKGND this stays for the minimised window,
  // which paints its own icon where a platform still shows a minimised window's inside.
  BOOL IsIconic() const;
  void GetClientRect(CRect* rect) const;

  // Routes a message through the message maps at once; 0 when nothing handled it.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // A modal message box owned by this window; the caption defaults to the
  // application's name. Returns IDOK.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

  // The platform's window this object stands for (nullptr when none).
  HWND GetSafeHwnd() const { return m_hWnd; }
  void Attach(HWND window, int id);
  void Detach();

  DECLARE_MESSAGE_MAP()

  // Default handling of the messages a derived class may map.
  void OnSysCommand(UINT id, LPARAM lParam);  // SC_MOVE and SC_CLOSE
  void OnPaint() {}
  HCURSOR OnQueryDragIcon() { return nullptr; }
  virtual void OnClose();  // what SC_CLOSE ends in

  std::unique_ptr<CMenu> systemMenu_;
  HWND m_hWnd = nullptr;

 private:
  int id_ = 0;
};

class CStatic : public CWnd {};

// A window's system menu; choosing an item sends its command to the window as
// WM_SYSCOMMAND.
class CMenu {
 public:
  explicit CMenu(HMENU menu) : m_hMenu(menu) {}
  // MF_SEPARATOR, or MF_STRING with a command and a text. Returns TRUE on success.
  BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);

  HMENU m_hMenu;
};

// A device context over the platform's own: the colours a control is drawn with
// and, while a window paints, the surface it paints on. Set... return the colour
// the context had before.
class CDC {
 public:
  explicit CDC(HDC dc = nullptr) : m_hDC(dc) {}
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF GetBkColor() const;
  BOOL DrawIcon(int x, int y, HICON icon);
  HDC GetSafeHdc() const { return m_hDC; }

  HDC m_hDC;
};

// Paints a window during its WM_PAINT handling.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

 private:
  struct PaintState;  // the backend's record of one paint
  std::unique_ptr<PaintState> state_;
};
