#include "platform/winapp.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_bridge.h"

void AfxWinInit() {
  QApplication::setStyle(new DialogStyle(QStringLiteral("Fusion")));
  // Qt's own texts (an edit's context menu and the like) in the program's language.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  SetAppNamesFromExecutable(FromQt(QCoreApplication::applicationFilePath()));
}
