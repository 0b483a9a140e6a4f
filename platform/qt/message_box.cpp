#include <QMessageBox>
#include <QPushButton>

#include "platform/backend.h"
#include "platform/qt/qt_bridge.h"

QString NormalizeLineBreaks(const QString& text) {
  QString lines;
  lines.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') {
      lines += c;
      continue;
    }
    // A CR LF or LF CR pair is one break, as is a lone CR or LF.
    const QChar partner = c == u'\r' ? u'\n' : u'\r';
    if (i + 1 < text.size() && text[i + 1] == partner) ++i;
    lines += u'\n';
  }
  return lines;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  QWidget* parent = ToWidget(owner);
  QMessageBox box(parent);
  // In its owner's face, as the window's own texts: a Chinese face for Chinese text,
  // whatever the desktop's fallback for Han characters would give (Noto Sans CJK JP,
  // with Japanese glyph forms, under a locale that is not Chinese).
  if (parent) box.setFont(parent->font());
  box.setWindowTitle(ToQt(caption));
  box.setTextFormat(Qt::PlainText);  // "<" and ">" are text, not markup
  box.setText(NormalizeLineBreaks(ToQt(text)));
  box.setProperty("sourceText", QByteArray(text ? text : ""));
  box.setIcon((type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon);
  QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  return IDOK;
}
