// The program's entry point: the platform starts the one application object. The
// command line is not read.
#include "platform/win32/win32_bridge.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunApplication(); }
