#include "system/scratch_file.h"

#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <windows.h>

namespace {

std::wstring WideScratchFolder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  const DWORD length = GetTempPathW(DWORD(folder.size()), folder.data());
  if (length == 0 || length > folder.size()) return {};
  folder.resize(length);
  return folder;
}

}  // namespace

std::string ScratchFolderName() {
  std::wstring folder = WideScratchFolder();
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();  // as a user writes it, but "C:\"
  const std::u8string utf8 = std::filesystem::path(folder).u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::string_view ScratchFolderSetting() { return "TMP"; }

std::FILE* OpenScratchFile(std::error_code& error) {
  const auto failed = [&error] {
    error.assign(static_cast<int>(GetLastError()), std::system_category());
    return nullptr;
  };
  const std::wstring folder = WideScratchFolder();
  if (folder.empty()) return failed();
  wchar_t name[MAX_PATH];
  if (!GetTempFileNameW(folder.c_str(), L"tlv", 0, name)) return failed();
  // The name is taken by an empty file; it is opened again to go when closed,
  // shared with no one.
  const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    DeleteFileW(name);
    SetLastError(failure);
    return failed();
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    error = std::make_error_code(std::errc::too_many_files_open);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "w+b");
  if (!stream) {
    error.assign(errno, std::generic_category());
    _close(fd);
  }
  return stream;
}
