#include "platform/winapp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/dialog.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/icons.h"
#include "platform/platform_strings.h"
#include "platform/qt/qt_bridge.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp::CWinApp() { theApp = this; }

CWinApp::~CWinApp() {
  if (theApp == this) theApp = nullptr;
}

CWinApp* AfxGetApp() { return theApp; }

const char* AfxGetAppName() { return theApp ? theApp->m_appName.GetString() : ""; }

void AfxEnableControlContainer() {}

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
  const CString path = FromQt(QCoreApplication::applicationFilePath());
  if (theApp) {
    theApp->m_appName = AppNameFromPath(path);
    theApp->m_helpFilePath = HelpFileFromPath(path);
  }
}

HICON CWinApp::LoadIcon(UINT id) const { return LoadIconResource(id); }

void CWinApp::OnHelp() {
  if (CDialog* dialog = CDialog::ActiveModal()) WinHelp(HID_BASE_RESOURCE + dialog->GetTemplateId(), HELP_CONTEXT);
}

void CWinApp::WinHelp(DWORD data, UINT command) {
  if (!WinHelpA(CDialog::ActiveModal(), m_helpFilePath, command, data))
    AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_ICONEXCLAMATION);
}

BOOL WinHelpA(CWnd*, const char*, UINT, DWORD) { return FALSE; }

int AfxMessageBox(const char* text, UINT type) {
  CDialog* owner = CDialog::ActiveModal();
  return ShowMessageBox(WidgetOf(owner), text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT id, UINT type) {
  CString text;
  text.LoadString(id);
  return AfxMessageBox(text, type);
}
