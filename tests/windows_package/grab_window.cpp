// Grabs, under Wine, the program's window as it is on the screen, title bar and
// frame included, for the comparison with the Linux program's screenshot:
//   grab_window TITLE OUT.ppm
// Writes the window as a binary PPM image and prints where its client area lies in
// it: "LEFT TOP WIDTH HEIGHT". Exit status 0 when written; 1 when there is no such
// window or the file cannot be written; 2 on a wrong command line.
#include <windows.h>

#include <cstdio>
#include <vector>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: grab_window TITLE OUT.ppm\n");
    return 2;
  }
  const HWND window = FindWindowW(nullptr, argv[1]);
  RECT frame, client;
  POINT origin{0, 0};
  if (!window || !GetWindowRect(window, &frame) || !GetClientRect(window, &client) ||
      !ClientToScreen(window, &origin)) {
    std::fprintf(stderr, "grab_window: no such window\n");
    return 1;
  }
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;

  // The screen's pixels under the window, top row first, as 32-bit BGRX.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  GdiFlush();
  std::vector<unsigned char> rgb;
  rgb.reserve(std::size_t(width) * std::size_t(height) * 3);
  const unsigned char* p = static_cast<const unsigned char*>(bits);
  for (int i = 0; i < width * height; ++i, p += 4) rgb.insert(rgb.end(), {p[2], p[1], p[0]});
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  FILE* out = _wfopen(argv[2], L"wb");
  if (!out) {
    std::fprintf(stderr, "grab_window: cannot write the image\n");
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "grab_window: cannot write the image\n");
    return 1;
  }
  std::printf("%ld %ld %ld %ld\n", origin.x - frame.left, origin.y - frame.top, client.right, client.bottom);
  return 0;
}
