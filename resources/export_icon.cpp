// Writes the program's icon as a PNG file for the desktop's icon theme, at build time:
//   export_icon FILE.png
// Exit status 0 when written; 1 when the icon or the file could not be written; 2 on
// a wrong command line.
#include <cstdio>

#include "resources/resource.h"
#include "platform/resources.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_icon FILE.png\n");
    return 2;
  }
  if (!SaveIconResource(IDR_MAINFRAME, argv[1])) {
    std::fprintf(stderr, "export_icon: cannot write icon %u to %s\n", IDR_MAINFRAME, argv[1]);
    return 1;
  }
  return 0;
}
