/*
 * Probes by creating a file that goes as its handle closes, and sorts the error when creation
 * fails.
 */
#include "system/folder_access.h"

#include <string>
#include <windows.h>

#include "system/wide_text.h"

bool FolderRefusesNewFiles(const std::string& folder) {
  // The process id keeps the probes of programs running side by side apart: id 42 tries names
  // ending in 42-0, then 42-1.
  const std::wstring base = WideText(folder) + L"\\.talvesk-probe-" + std::to_wstring(GetCurrentProcessId());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = base + L"-" + std::to_wstring(attempt);
    // Deleted by the system as its one handle closes, however the process ends.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                    nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return false;
    }
    switch (GetLastError()) {
      case ERROR_FILE_EXISTS:
        // Continues the for loop, not the switch: a taken name moves on to the next attempt
        // number.
        continue;
      case ERROR_ACCESS_DENIED:
      case ERROR_WRITE_PROTECT:
        return true;
      default:
        return false;
    }
  }
  return false;
}
