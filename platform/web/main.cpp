// The program's entry point in the page: the platform starts the one application
// object, and tells the page when the run is over (the window has gone).
#include "platform/backend.h"
#include "platform/web/dom.h"

int main() {
  const int status = RunApplication();
  DomEnded();
  return status;
}
