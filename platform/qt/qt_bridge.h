// Internal to the platform: how its types meet Qt's.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/cstring.h"
#include "platform/win_types.h"

class QWidget;
class QFont;

inline QString ToQt(const char* text) { return QString::fromUtf8(text ? text : ""); }
inline CString FromQt(const QString& text) { return CString(text.toStdString()); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

struct IconData {
  QImage image;
};
struct BrushData {
  QColor color;
};

// The text a widget shows (caption, label, edit contents, button text) and setting it.
QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);

// Modal message box over `owner`; see AfxMessageBox.
int ShowMessageBox(QWidget* owner, const char* text, const char* caption, UINT type);
// Each of CR, LF, CR LF and LF CR is one line break.
QString NormalizeLineBreaks(const QString& text);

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
