#include "platform/wnd.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_bridge.h"
#include "platform/resources.h"

bool CCmdTarget::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT* result) {
  if (result) *result = 0;
  return false;
}

QString WidgetText(const QWidget* widget) {
  if (auto edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return widget && widget->isWindow() ? widget->windowTitle() : QString();
}

void SetWidgetText(QWidget* widget, const QString& text) {
  if (auto edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
  else if (auto label = qobject_cast<QLabel*>(widget)) label->setText(text);
  else if (auto button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
  else if (auto group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
  else if (widget && widget->isWindow()) widget->setWindowTitle(text);
}

int GetSystemMetrics(int index) {
  return index == SM_CXICON || index == SM_CYICON ? 32 : 0;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

void CWnd::Attach(QWidget* widget, int id) {
  widget_ = widget;
  id_ = id;
}

void CWnd::Detach() {
  widget_ = nullptr;
  systemMenu_.reset();
}

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

void CWnd::GetWindowText(CString& text) const { text = FromQt(WidgetText(widget_)); }

void CWnd::SetWindowText(const char* text) { SetWidgetText(widget_, ToQt(text)); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  const CWnd* item = GetDlgItem(id);
  text = item ? FromQt(WidgetText(item->widget())) : CString();
  return text.GetLength();
}

CMenu* CWnd::GetSystemMenu(BOOL) { return systemMenu_.get(); }

HICON CWnd::SetIcon(HICON icon, BOOL) {
  // Qt keeps one icon per window and picks the size it needs from it.
  if (widget_ && icon) widget_->setWindowIcon(QIcon(QPixmap::fromImage(icon->image)));
  return icon;
}

BOOL CWnd::IsIconic() const { return widget_ && widget_->isMinimized(); }

void CWnd::GetClientRect(CRect* rect) const {
  *rect = CRect{};
  if (widget_) *rect = CRect{0, 0, widget_->width(), widget_->height()};
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  OnWndMsg(message, wParam, lParam, &result);
  return result;
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(widget_, text, caption, type);
}

void CWnd::OnSysCommand(UINT id, LPARAM) {
  switch (id & 0xFFF0) {
    case SC_CLOSE:
      OnClose();
      break;
    case SC_MOVE:
      if (widget_ && widget_->windowHandle()) widget_->windowHandle()->startSystemMove();
      break;
  }
}

void CWnd::OnClose() {
  if (widget_) widget_->close();
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
  // The window sends the chosen item's command once the menu has closed.
  if (flags & MF_SEPARATOR) menu_->addSeparator();
  else menu_->addAction(ToQt(text))->setData(id);
  return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  if (!painter_ || !icon) return FALSE;
  painter_->drawImage(x, y, icon->image);
  return TRUE;
}

CPaintDC::CPaintDC(CWnd* window)
    : CDC(FromQColor(window->widget()->palette().color(QPalette::WindowText)),
          FromQColor(window->widget()->palette().color(QPalette::Window))) {
  painter_ = new QPainter(window->widget());
}

CPaintDC::~CPaintDC() { delete painter_; }
