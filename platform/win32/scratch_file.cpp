#include "platform/scratch_file.h"

#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

std::FILE* OpenScratchFile() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  const DWORD length = GetTempPathW(DWORD(folder.size()), folder.data());
  if (length == 0 || length > folder.size()) return nullptr;
  folder.resize(length);
  wchar_t name[MAX_PATH];
  if (!GetTempFileNameW(folder.c_str(), L"tlv", 0, name)) return nullptr;
  // The name is taken by an empty file; it is opened again to go when closed,
  // shared with no one.
  const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "w+b");
  if (!stream) _close(fd);
  return stream;
}
