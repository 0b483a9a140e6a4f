#include <QMessageBox>
#include <QPushButton>

#include "platform/backend.h"
#include "platform/qt/qt_bridge.h"

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  QWidget* parent = ToWidget(owner);
  QMessageBox box(parent);
  // In its owner's face, as the window's own texts: a Chinese face for Chinese text,
  // whatever the desktop's fallback for Han characters would give (Noto Sans CJK JP,
  // with Japanese glyph forms, under a locale that is not Chinese).
  if (parent) box.setFont(parent->font());
  box.setWindowTitle(ToQt(caption));
  box.setTextFormat(Qt::PlainText);  // "<" and ">" are text, not markup
  box.setText(ToQt(WithLineFeeds(text).c_str()));
  box.setProperty("sourceText", QByteArray(text ? text : ""));
  box.setIcon((type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon);
  QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return IDOK;
}
