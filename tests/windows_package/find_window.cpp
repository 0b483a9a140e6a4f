// Waits, under Wine, for the program's top-level window, so that the install test
// clicks and presses keys only once there is a window to take them:
//   find_window TITLE SECONDS [--active]
// When a visible window with that caption appears (with --active: and is the
// active window, the one keys go to), prints its rectangle on the screen as
// "LEFT TOP WIDTH HEIGHT" and exits with status 0; 1 when none does within the time.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::wstring Wide(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring out(std::size_t(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
  out.resize(std::wcslen(out.c_str()));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool active = argc == 4 && std::strcmp(argv[3], "--active") == 0;
  if (argc != 3 && !active) {
    std::fprintf(stderr, "usage: find_window TITLE SECONDS [--active]\n");
    return 2;
  }
  const std::wstring title = Wide(argv[1]);
  const DWORD deadline = GetTickCount() + DWORD(std::atoi(argv[2])) * 1000;
  do {
    const HWND window = FindWindowW(nullptr, title.c_str());
    RECT r;
    if (window && IsWindowVisible(window) && (!active || GetForegroundWindow() == window) &&
        GetWindowRect(window, &r)) {
      std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
      return 0;
    }
    Sleep(100);
  } while (LONG(GetTickCount() - deadline) < 0);
  std::printf("find_window: no visible%s window captioned %s\n", active ? " active" : "", argv[1]);
  return 1;
}
