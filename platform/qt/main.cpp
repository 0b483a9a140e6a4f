// The program's entry point: the platform starts the one application object.
#include <QApplication>

#include "platform/winapp.h"

int main(int, char** argv) {
  int qtArgc = 1;  // the program takes no command line: Qt sees only its name
  QApplication application(qtArgc, argv);
  AfxWinInit();
  if (CWinApp* app = AfxGetApp()) app->InitInstance();
  return 0;
}
