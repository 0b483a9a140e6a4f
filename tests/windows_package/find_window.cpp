// Waits, under Wine, for the program's top-level window, so that the install test
// clicks and presses keys only once there is a window to take them:
//   find_window TITLE SECONDS [--active]
// When a visible window with that caption appears (with --active: and is the
// active window, the one keys go to), prints its rectangle on the screen as
// "LEFT TOP WIDTH HEIGHT" and exits with status 0; 1 when none does within the time.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  const bool active = argc == 4 && std::wcscmp(argv[3], L"--active") == 0;
  if (argc != 3 && !active) {
    std::fprintf(stderr, "usage: find_window TITLE SECONDS [--active]\n");
    return 2;
  }
  const wchar_t* title = argv[1];  // wide: captions may be Chinese
  const DWORD deadline = GetTickCount() + DWORD(std::wcstol(argv[2], nullptr, 10)) * 1000;
  do {
    const HWND window = FindWindowW(nullptr, title);
    RECT r;
    if (window && IsWindowVisible(window) && (!active || GetForegroundWindow() == window) &&
        GetWindowRect(window, &r)) {
      std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
      return 0;
    }
    Sleep(100);
  } while (LONG(GetTickCount() - deadline) < 0);
  std::printf("find_window: no visible%s window with that caption\n", active ? " active" : "");
  return 1;
}
