#include <map>
#include <memory>

#include "platform/qt/qt_bridge.h"

HICON LoadIconResource(UINT id) {
  // QImage rather than QPixmap: it needs no running application, so the cache can
  // outlive it at exit.
  static std::map<UINT, std::unique_ptr<HICON__>> loaded;
  if (auto found = loaded.find(id); found != loaded.end()) return found->second.get();
  const std::optional<RgbImage> picture = IconPicture(id);
  if (!picture) return nullptr;
  QImage image(picture->width, picture->height, QImage::Format_RGB32);
  for (int y = 0; y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x) {
      const Rgb& p = picture->At(x, y);
      image.setPixel(x, y, qRgb(p.r, p.g, p.b));
    }
  auto icon = std::make_unique<HICON__>(HICON__{std::move(image)});
  return loaded.emplace(id, std::move(icon)).first->second.get();
}
