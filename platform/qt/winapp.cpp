#include "platform/winapp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/app_names.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/icons.h"
#include "platform/qt/qt_bridge.h"

CString AppNameFromPath(const char* path) { return FromQt(QFileInfo(ToQt(path)).completeBaseName()); }

CString HelpFileFromPath(const char* path) {
  // Only the file name's extension goes; a point in a folder's name stays.
  const QFileInfo file(ToQt(path));
  return FromQt(file.dir().filePath(file.completeBaseName() + QStringLiteral(".HLP")));
}

void AfxWinInit() {
  QApplication::setStyle(new DialogStyle(QStringLiteral("Fusion")));
  // Qt's own texts (an edit's context menu and the like) in the program's language.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  SetAppNamesFromExecutable(FromQt(QCoreApplication::applicationFilePath()));
}

HICON CWinApp::LoadIcon(UINT id) const { return LoadIconResource(id); }

BOOL WinHelpA(CWnd*, const char*, UINT, DWORD) { return FALSE; }

int AfxMessageBox(const char* text, UINT type) {
  CDialog* owner = CDialog::ActiveModal();
  return ShowMessageBox(WidgetOf(owner), text, AfxGetAppName(), type);
}
