#include "system/scratch_file.h"

#include <atomic>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "system/wide_text.h"

namespace {

// The user's temporary folder (with a backslash at its end), however long;
// empty when there is none. GetTempPathW gives none longer than MAX_PATH: that
// one is looked for as it looks, in the first of TMP, TEMP and USERPROFILE
// that is set, as a full path.
std::wstring WideScratchFolder() {
  const std::wstring folder =
      FilledText([](unsigned long room, wchar_t* into) { return GetTempPathW(room, into); });
  if (!folder.empty()) return folder;
  for (const wchar_t* variable : {L"TMP", L"TEMP", L"USERPROFILE"}) {
    const std::wstring named = FilledText(
        [variable](unsigned long room, wchar_t* into) { return GetEnvironmentVariableW(variable, into, room); });
    if (named.empty()) continue;
    std::wstring full = FilledText(
        [&named](unsigned long room, wchar_t* into) { return GetFullPathNameW(named.c_str(), room, into, nullptr); });
    if (!full.empty() && full.back() != L'\\') full += L'\\';
    return full;
  }
  return {};
}

}  // namespace

std::string ScratchFolderName() {
  std::wstring folder = WideScratchFolder();
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();  // as a user writes it, but "C:\"
  return Utf8Text(folder);
}

std::string_view ScratchFolderSetting() { return "TMP"; }

std::FILE* OpenScratchFile(std::error_code& error) {
  const auto failed = [&error] {
    error.assign(static_cast<int>(GetLastError()), std::system_category());
    return nullptr;
  };
  const std::wstring folder = WideScratchFolder();
  if (folder.empty()) return failed();
  // A name of this process's own, made and opened in one step, to go when
  // closed, shared with no one (GetTempFileNameW takes no folder longer than
  // MAX_PATH - 14 characters). A name a dead run with the same id left is
  // passed by.
  static std::atomic<unsigned> made = 0;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
    const std::wstring name =
        folder + L"tlv" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(made++) + L".tmp";
    file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE || (GetLastError() == ERROR_FILE_EXISTS && attempt < 99)) continue;
    // A folder that is not there, or no folder, in the system's words for it.
    if (GetLastError() == ERROR_PATH_NOT_FOUND) SetLastError(ERROR_DIRECTORY);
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
