#include "platform/wnd.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "platform/backend.h"
#include "platform/qt/qt_bridge.h"

// A null widget fails every cast and gives an empty text, as does a child widget of another class;
// only a top-level window has a caption.
QString WidgetText(const QWidget* widget) {
  if (auto edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  return widget && widget->isWindow() ? widget->windowTitle() : QString();
}

void SetWidgetText(QWidget* widget, const QString& text) {
  if (auto edit = qobject_cast<QLineEdit*>(widget)) {
    // A text the program writes is shown from its first character, as an edit's own
    // text is; Qt would put the cursor at the end and show the text's tail instead.
    edit->setText(text);
    edit->setCursorPosition(0);
  } else if (auto label = qobject_cast<QLabel*>(widget)) label->setText(text);
  else if (auto button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
  else if (auto group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
  else if (widget && widget->isWindow()) widget->setWindowTitle(text);
}

QWidget* WidgetOf(const CWnd* window) { return window ? ToWidget(window->GetSafeHwnd()) : nullptr; }

CString WindowText(HWND window) { return FromQt(WidgetText(ToWidget(window))); }

void SetWindowTextUtf8(HWND window, const char* text) { SetWidgetText(ToWidget(window), ToQt(text)); }

HICON CWnd::SetIcon(HICON icon, BOOL) {
  // Qt keeps one icon per window and picks the size it needs from it.
  if (QWidget* widget = WidgetOf(this); widget && icon)
    widget->setWindowIcon(QIcon(QPixmap::fromImage(icon->image)));
  return icon;
}

BOOL CWnd::IsIconic() const {
  const QWidget* widget = WidgetOf(this);
  return widget && widget->isMinimized();
}

void CWnd::GetClientRect(CRect* rect) const {
  *rect = CRect{};
  if (const QWidget* widget = WidgetOf(this)) *rect = CRect{0, 0, widget->width(), widget->height()};
}

void CWnd::OnSysCommand(UINT id, LPARAM) {
  // The low four bits of a system command are not part of its number: 0xF012, a move begun by
  // dragging the caption, is masked to 0xF010, SC_MOVE.
  switch (id & 0xFFF0) {
    case SC_CLOSE:
      OnClose();
      break;
    case SC_MOVE:
      if (QWidget* widget = WidgetOf(this); widget && widget->windowHandle())
        widget->windowHandle()->startSystemMove();
      break;
  }
}

void CWnd::OnClose() {
  if (QWidget* widget = WidgetOf(this)) widget->close();
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const char* text) {
  // The window sends the chosen item's command once the menu has closed.
  QMenu* menu = ToQMenu(m_hMenu);
  if (!menu) return FALSE;
  if (flags & MF_SEPARATOR) menu->addSeparator();
  else menu->addAction(ToQt(text))->setData(id);
  return TRUE;
}

// A paint's surface is Qt's painter on the window.
struct PaintSurface {
  QPainter painter;
};

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  if (!m_hDC || !m_hDC->surface || !icon) return FALSE;
  m_hDC->surface->painter.drawImage(x, y, icon->image);
  return TRUE;
}

struct CPaintDC::PaintState {
  PaintSurface surface;
  HDC__ dc;
};

CPaintDC::CPaintDC(CWnd* window) {
  QWidget* widget = WidgetOf(window);
  state_.reset(new PaintState{{}, {FromQColor(widget->palette().color(QPalette::WindowText)),
                                   FromQColor(widget->palette().color(QPalette::Window)), nullptr}});
  state_->surface.painter.begin(widget);
  state_->dc.surface = &state_->surface;
  m_hDC = &state_->dc;
}

// Destroying the state ends the painting. It is defined here because PaintState must be complete.
CPaintDC::~CPaintDC() = default;
