#include <map>

#include "platform/win32/win32_bridge.h"

HICON LoadIconResource(UINT id) {
  static std::map<UINT, HICON> loaded;  // each icon lives for the process
  if (auto found = loaded.find(id); found != loaded.end()) return found->second;
  // At the system's icon size for the screen, from the picture of the group that
  // fits it best.
  auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                            GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  if (icon) loaded.emplace(id, icon);
  return icon;
}
