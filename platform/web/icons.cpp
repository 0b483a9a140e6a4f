/*
 * Turns an XPM picture from the resource table into opaque RGBA pixels on first request, and keeps
 * it by id so that later calls return the same handle.
 */
#include <map>
#include <memory>
#include <string>

#include "platform/resources.h"
#include "platform/web/web_bridge.h"
#include "platform/xpm_image.h"

HICON LoadIconResource(UINT id) {
  static std::map<UINT, std::unique_ptr<HICON__>> loaded;  // each icon lives for the process
  if (auto found = loaded.find(id); found != loaded.end()) return found->second.get();
  const IconResource* resource = FindIconResource(id);
  std::string error;
  const std::optional<RgbImage> image = resource ? ParseXpm(resource->rows, &error) : std::nullopt;
  // A failure is not remembered: the next call for this id looks up and parses again.
  if (!image) return nullptr;
  auto icon = std::make_unique<HICON__>(HICON__{image->width, image->height, {}});
  icon->rgba.reserve(image->pixels.size() * 4);
  for (const Rgb& pixel : image->pixels) icon->rgba.insert(icon->rgba.end(), {pixel.r, pixel.g, pixel.b, 0xFF});
  return loaded.emplace(id, std::move(icon)).first->second.get();
}
