#include "platform/app_names.h"

#include "platform/winapp.h"

void SetAppNamesFromExecutable(const char* path) {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  app->m_appName = AppNameFromPath(path);
  app->m_helpFilePath = HelpFileFromPath(path);
}
