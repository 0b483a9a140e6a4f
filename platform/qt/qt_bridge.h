// Internal to the platform: how its types meet Qt's.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/cstring.h"
#include "platform/drawn_backend.h"
#include "platform/win_types.h"

class QWidget;
class QFont;
class QMenu;
class CWnd;

inline QString ToQt(const char* text) { return QString::fromUtf8(text ? text : ""); }
inline CString FromQt(const QString& text) { return CString(text.toStdString()); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The platform's handles on Qt. A window or a menu handle is the widget itself; an
// icon is the backend's own record (brushes and device contexts are drawn_backend.h's).
inline QWidget* ToWidget(HWND window) { return reinterpret_cast<QWidget*>(window); }
inline HWND ToHwnd(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
inline QMenu* ToQMenu(HMENU menu) { return reinterpret_cast<QMenu*>(menu); }
inline HMENU ToHmenu(QMenu* menu) { return reinterpret_cast<HMENU>(menu); }
// The widget a window object stands for (nullptr when none).
QWidget* WidgetOf(const CWnd* window);

struct HICON__ {
  QImage image;
};

// The text a widget shows (caption, label, edit contents, button text) and setting it.
QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);

// Dialog units: horizontally a quarter, vertically an eighth of the font's base units
// (the average width of the 52 Latin letters, and the font's height).
struct DialogUnits {
  int baseX;
  int baseY;
  static DialogUnits Of(const QFont& font);
  QRect Map(int x, int y, int cx, int cy) const;
};
// The template's font: the named family at the given size, or an installed Song
// (Ming) style CJK family where the machine lacks it.
QFont DialogFont(const char* family, int pointSize);
