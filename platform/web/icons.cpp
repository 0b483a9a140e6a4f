/*
 * Builds an opaque RGBA icon from an id's picture on first request and keeps it, so later calls
 * return the same handle.
 */
#include <map>
#include <memory>

#include "platform/web/web_bridge.h"

HICON LoadIconResource(UINT id) {
  static std::map<UINT, std::unique_ptr<HICON__>> loaded;  // each icon lives for the process
  if (auto found = loaded.find(id); found != loaded.end()) return found->second.get();
  const std::optional<RgbImage> image = IconPicture(id);
  // A miss is not stored, so the next call with this id looks again.
  if (!image) return nullptr;
  auto icon = std::make_unique<HICON__>(HICON__{image->width, image->height, {}});
  icon->rgba.reserve(image->pixels.size() * 4);
  for (const Rgb& pixel : image->pixels) icon->rgba.insert(icon->rgba.end(), {pixel.r, pixel.g, pixel.b, 0xFF});
  return loaded.emplace(id, std::move(icon)).first->second.get();
}
