#include "tools/icon_file.h"

namespace {

constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint32_t kIconDirSize = 6;
constexpr std::uint32_t kIconDirEntrySize = 16;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kBitsPerPixel = 24;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t RowBytes(int width, int bitsPerPixel) { return (std::uint32_t(width) * std::uint32_t(bitsPerPixel) + 31) / 32 * 4; }

}  // namespace

std::vector<std::uint8_t> IconFileBytes(const RgbImage& image) {
  const std::uint32_t colourRow = RowBytes(image.width, kBitsPerPixel);
  const std::uint32_t maskRow = RowBytes(image.width, 1);
  const std::uint32_t height = std::uint32_t(image.height);
  const std::uint32_t imageBytes = kBitmapInfoHeaderSize + (colourRow + maskRow) * height;

  std::vector<std::uint8_t> out;
  // ICONDIR and its one ICONDIRENTRY; 256 is written as 0.
  Put16(out, 0);
  Put16(out, kIconType);
  Put16(out, 1);
  out.push_back(std::uint8_t(image.width & 0xFF));
  out.push_back(std::uint8_t(image.height & 0xFF));
  out.push_back(0);  // no palette
  out.push_back(0);
  Put16(out, 1);     // planes
  Put16(out, kBitsPerPixel);
  Put32(out, imageBytes);
  Put32(out, kIconDirSize + kIconDirEntrySize);

  // BITMAPINFOHEADER: the height counts the colour bitmap and the mask together.
  Put32(out, kBitmapInfoHeaderSize);
  Put32(out, std::uint32_t(image.width));
  Put32(out, 2 * height);
  Put16(out, 1);
  Put16(out, kBitsPerPixel);
  Put32(out, 0);  // BI_RGB
  Put32(out, (colourRow + maskRow) * height);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);

  // The colour bitmap, bottom row first, blue-green-red.
  for (int y = image.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < image.width; ++x) {
      const Rgb& p = image.At(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    out.resize(rowStart + colourRow, 0);
  }
  // The AND mask: every pixel opaque.
  out.resize(out.size() + std::size_t(maskRow) * height, 0);
  return out;
}
