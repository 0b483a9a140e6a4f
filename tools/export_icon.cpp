// Writes the program's icon as a PNG file for the desktop's icon theme, at build time:
//   export_icon FILE.png
// The picture is the icon resource's own XPM rows, read by the same strict reader
// the Windows resources are written with. Exit status 0 when written; 1 when the
// icon or the file could not be written; 2 on a wrong command line.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/xpm_image.h"
#include "resources/resource.h"

namespace {

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char(std::uint8_t(v >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void Chunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, std::uint32_t(data.size()));
  const std::string body = type + data;
  png += body;
  Put32(png, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// An 8-bit RGB PNG of the image; empty when compressing fails.
std::string PngBytes(const RgbImage& image) {
  std::string rows;  // each row after its filter byte (0: none)
  for (int y = 0; y < image.height; ++y) {
    rows += '\0';
    for (int x = 0; x < image.width; ++x) rows += {char(image.At(x, y).r), char(image.At(x, y).g), char(image.At(x, y).b)};
  }
  std::vector<Bytef> packed(compressBound(uLong(rows.size())));
  uLongf packedSize = uLongf(packed.size());
  if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return {};

  std::string header;
  Put32(header, std::uint32_t(image.width));
  Put32(header, std::uint32_t(image.height));
  header += {char(8), char(2), char(0), char(0), char(0)};  // 8 bits, RGB, deflate, no filter set, not interlaced
  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", std::string(packed.begin(), packed.begin() + std::ptrdiff_t(packedSize)));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_icon FILE.png\n");
    return 2;
  }
  const IconResource* icon = FindIconResource(IDR_MAINFRAME);
  std::string error = "no such icon";
  const std::optional<RgbImage> picture = icon ? ParseXpm(icon->rows, &error) : std::nullopt;
  if (!picture) {
    std::fprintf(stderr, "export_icon: icon %u: %s\n", IDR_MAINFRAME, error.c_str());
    return 1;
  }
  const std::string png = PngBytes(*picture);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(png.data(), std::streamsize(png.size()));
  if (png.empty() || !out.flush()) {
    std::fprintf(stderr, "export_icon: cannot write icon %u to %s\n", IDR_MAINFRAME, argv[1]);
    return 1;
  }
  return 0;
}
