#include "platform/backend.h"
#include "platform/web/dom.h"
#include "platform/web/web_bridge.h"

int ShowMessageBox(HWND, const char* text, const char* caption, UINT type) {
  const int box = DomOpenMessageBox(WithLineFeeds(text).c_str(), caption, (type & 0xF0) == MB_ICONEXCLAMATION,
                                    FontFamiliesFor(nullptr).c_str());
  // Modal over every window of the page: until 确定, the windows below take no input.
  for (;;) {
    const DomEvent event = WaitForDomEvent();
    if (event.window == box && event.kind == kDomCommand && event.id == IDOK) break;
  }
  DomDestroyWindow(box);
  return IDOK;
}
