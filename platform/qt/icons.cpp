#include "platform/qt/icons.h"

#include <map>
#include <memory>

#include "platform/qt/qt_bridge.h"
#include "platform/resources.h"

HICON LoadIconResource(UINT id) {
  // QImage rather than QPixmap: it needs no running application, so the cache can
  // outlive it at exit.
  static std::map<UINT, std::unique_ptr<HICON__>> loaded;
  if (auto found = loaded.find(id); found != loaded.end()) return found->second.get();
  const IconResource* resource = FindIconResource(id);
  if (!resource) return nullptr;
  auto icon = std::make_unique<HICON__>(HICON__{QImage(resource->rows)});
  return loaded.emplace(id, std::move(icon)).first->second.get();
}

bool SaveIconResource(UINT id, const char* pngPath) {
  const HICON icon = LoadIconResource(id);
  return icon && icon->image.save(ToQt(pngPath), "PNG");
}
