// The program's entry point in the page: the platform starts the one application
// object, and tells the page when the run is over (the window has gone).
#include "platform/web/dom.h"
#include "platform/winapp.h"

int main() {
  AfxWinInit();
  if (CWinApp* app = AfxGetApp()) app->InitInstance();
  DomEnded();
  return 0;
}
