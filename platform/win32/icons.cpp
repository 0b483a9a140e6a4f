#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/win32/win32_bridge.h"

namespace {

// An icon from the program's XPM rows (header, palette of "#RRGGBB" or "None"
// colours, pixel rows), as a 32-bit colour image with its mask. nullptr when the
// rows are not such an image.
HICON IconFromXpm(const char* const* rows) {
  int width = 0, height = 0, colours = 0, perPixel = 0;
  if (!rows || std::sscanf(rows[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || width <= 0 ||
      height <= 0 || perPixel <= 0)
    return nullptr;
  std::map<std::string, std::uint32_t> palette;  // key -> 0xAARRGGBB
  for (int i = 1; i <= colours; ++i) {
    const std::string row = rows[i];
    const std::string key = row.substr(0, std::size_t(perPixel));
    const std::size_t hash = row.find('#');
    palette[key] = hash == std::string::npos ? 0 : 0xFF000000u | std::uint32_t(std::stoul(row.substr(hash + 1), nullptr, 16));
  }

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows top down, as the XPM lists them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC screen = GetDC(nullptr);
  const HBITMAP colour = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  // The mask: one bit a pixel, rows padded to 16 bits; set where the icon is clear.
  const int maskStride = (width + 15) / 16 * 2;
  std::vector<std::uint8_t> mask(std::size_t(maskStride * height), 0);
  for (int y = 0; y < height; ++y) {
    const char* row = rows[1 + colours + y];
    for (int x = 0; x < width; ++x) {
      const auto found = palette.find(std::string(row + x * perPixel, std::size_t(perPixel)));
      const std::uint32_t argb = found == palette.end() ? 0 : found->second;
      pixels[y * width + x] = argb;
      if ((argb >> 24) == 0) mask[std::size_t(y * maskStride + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    }
  }
  const HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, mask.data());
  ICONINFO parts{TRUE, 0, 0, maskBitmap, colour};
  const HICON icon = CreateIconIndirect(&parts);
  DeleteObject(maskBitmap);
  DeleteObject(colour);
  return icon;
}

}  // namespace

HICON LoadIconResource(UINT id) {
  static std::map<UINT, HICON> loaded;  // each icon lives for the process
  if (auto found = loaded.find(id); found != loaded.end()) return found->second;
  // The executable's own icon resource, when its resource script is linked in.
  auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  if (!icon)
    if (const IconResource* resource = FindIconResource(id)) icon = IconFromXpm(resource->rows);
  if (icon) loaded.emplace(id, icon);
  return icon;
}
