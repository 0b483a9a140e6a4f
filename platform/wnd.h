// CWnd and the small classes around it: a window or control of a dialog, its system
// menu, and the device context that paint and colour handlers draw with.
#pragma once

#include <memory>
#include <utility>

#include "platform/cstring.h"
#include "platform/message_map.h"
#include "platform/win_types.h"

class QWidget;
class QMenu;
class QPainter;
class CMenu;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  int GetDlgCtrlID() const { return id_; }
  virtual CWnd* GetDlgItem(int id) const;

  // The whole text of the window or control (a caption, a label, an edit's contents).
  void GetWindowText(CString& text) const;
  void SetWindowText(const char* text);
  int GetDlgItemText(int id, CString& text) const;

  // The window's system menu, or nullptr for a window that has none.
  CMenu* GetSystemMenu(BOOL revert);
  HICON SetIcon(HICON icon, BOOL bigIcon);
  BOOL IsIconic() const;
  void GetClientRect(CRect* rect) const;

  // Routes a message through the message maps at once; 0 when nothing handled it.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // A modal message box owned by this window; the caption defaults to the
  // application's name. Returns IDOK.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

  // The platform's side: the widget this object stands for (nullptr when none).
  QWidget* widget() const { return widget_; }
  void Attach(QWidget* widget, int id);
  void Detach();

  DECLARE_MESSAGE_MAP()

  // Default handling of the messages a derived class may map.
  void OnSysCommand(UINT id, LPARAM lParam);  // SC_MOVE and SC_CLOSE
  void OnPaint() {}
  HCURSOR OnQueryDragIcon() { return nullptr; }
  virtual void OnClose();  // what SC_CLOSE ends in

  std::unique_ptr<CMenu> systemMenu_;

 private:
  QWidget* widget_ = nullptr;
  int id_ = 0;
};

class CStatic : public CWnd {};

// A window's system menu; choosing an item sends its command to the window as
// WM_SYSCOMMAND.
class CMenu {
 public:
  explicit CMenu(QMenu* menu) : menu_(menu) {}
  // MF_SEPARATOR, or MF_STRING with a command and a text. Returns TRUE.
  BOOL AppendMenu(UINT flags, UINT id = 0, const char* text = nullptr);
  QMenu* menu() const { return menu_; }

 private:
  QMenu* menu_;
};

// A device context: the colours a control is drawn with and, while a window paints,
// the painter that draws on it.
class CDC {
 public:
  CDC(COLORREF text, COLORREF background) : text_(text), background_(background) {}
  COLORREF SetTextColor(COLORREF color) { return std::exchange(text_, color); }
  COLORREF SetBkColor(COLORREF color) { return std::exchange(background_, color); }
  COLORREF GetTextColor() const { return text_; }
  COLORREF GetBkColor() const { return background_; }
  BOOL DrawIcon(int x, int y, HICON icon);
  HDC GetSafeHdc() { return this; }

 protected:
  QPainter* painter_ = nullptr;

 private:
  COLORREF text_;
  COLORREF background_;
};

// Paints a window during its WM_PAINT handling.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
};
