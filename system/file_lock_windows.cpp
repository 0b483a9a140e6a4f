#include "system/file_lock.h"

#include <windows.h>

#include "system/wide_text.h"

bool LockedByAnotherProgram(const std::string& path) {
  // Opened as a reader that lets every other program go on with what it does.
  const HANDLE file = CreateFileW(WideText(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  const DWORD failure = GetLastError();
  return failure == ERROR_SHARING_VIOLATION || failure == ERROR_LOCK_VIOLATION;
}
