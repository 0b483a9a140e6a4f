// Writes the program's icon resource as PNG files, each an integer multiple of the
// icon's own size, pixels repeated: the Linux desktop's icon (32 x 32), and the web
// page's and its app manifest's. Runs on the build machine; standard library only.
//
//   export_icon OUT.png SCALE [OUT.png SCALE ...]
// The image data is stored uncompressed (a few kilobytes at these sizes; the site's
// build compresses its files afterwards). Exit status 0 when written; 1 when the
// icon does not parse or a file cannot be written; 2 on a wrong command line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xpm_image.h"
#include "resources/main_icon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void Big32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  Big32(png, std::uint32_t(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  Big32(png, Crc32(typed.data(), typed.size()));
}

// zlib data in stored (uncompressed) deflate blocks.
Bytes Zlib(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t size = std::min<std::size_t>(raw.size() - at, 0xFFFF);
    out.push_back(at + size == raw.size() ? 1 : 0);
    out.push_back(std::uint8_t(size));
    out.push_back(std::uint8_t(size >> 8));
    out.push_back(std::uint8_t(~size));
    out.push_back(std::uint8_t(~size >> 8));
    out.insert(out.end(), raw.begin() + long(at), raw.begin() + long(at + size));
    at += size;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Big32(out, b << 16 | a);
  return out;
}

bool WritePng(const char* path, int scale, const RgbImage& image) {
  const int width = image.width, height = image.height;
  Bytes raw;
  for (int y = 0; y < height * scale; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width * scale; ++x) {
      const Rgb& pixel = image.At(x / scale, y / scale);
      raw.insert(raw.end(), {pixel.r, pixel.g, pixel.b});
    }
  }
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Big32(header, std::uint32_t(width * scale));
  Big32(header, std::uint32_t(height * scale));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Zlib(raw));
  Chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: export_icon OUT.png SCALE [OUT.png SCALE ...]\n");
    return 2;
  }
  std::string error;
  const std::optional<RgbImage> image = ParseXpm(kMainIcon, &error);
  if (!image) {
    std::fprintf(stderr, "export_icon: the icon: %s\n", error.c_str());
    return 1;
  }
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::atoi(argv[i + 1]) < 1 || !WritePng(argv[i], std::atoi(argv[i + 1]), *image)) {
      std::fprintf(stderr, "export_icon: cannot write %s\n", argv[i]);
      return 1;
    }
  return 0;
}
