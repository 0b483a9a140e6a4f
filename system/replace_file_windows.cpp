#include "system/replace_file.h"

#include <filesystem>
#include <windows.h>

#include "system/file_path.h"
#include "system/wide_text.h"

namespace {

// A UTF-8 name as a full path: Wine's ReplaceFileW finds no folder for a bare
// file name.
std::wstring FullWideName(const std::string& name) {
  const std::wstring wide = WideText(name);
  return FilledText(
      [&wide](unsigned long room, wchar_t* into) { return GetFullPathNameW(wide.c_str(), room, into, nullptr); });
}

// Whether another program holds the file `name` open so that it cannot be
// replaced, as ReplaceFileW would find out only after it has begun (Wine's
// then leaves a file of its own, rf*.tmp, beside it).
bool HeldOpen(const std::wstring& name, std::error_code& error) {
  const HANDLE file = CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  const DWORD failure = GetLastError();
  if (failure != ERROR_SHARING_VIOLATION && failure != ERROR_LOCK_VIOLATION) return false;
  error.assign(static_cast<int>(failure), std::system_category());
  return true;
}

}  // namespace

bool ReplaceTarget(const std::string& replacement, const std::string& target, std::error_code& error) {
  const std::wstring replaced = FullWideName(target);
  const std::wstring replacing = FullWideName(replacement);
  if (!replaced.empty() && !replacing.empty() && GetFileAttributesW(replaced.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (HeldOpen(replaced, error)) return false;
    if (ReplaceFileW(replaced.c_str(), replacing.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
      error.clear();
      return true;
    }
    const DWORD failure = GetLastError();
    // A target removed since it was seen is made by the move below.
    if (failure != ERROR_FILE_NOT_FOUND) {
      error.assign(static_cast<int>(failure), std::system_category());
      return false;
    }
  }
  // std::filesystem's rename replaces an existing target on Windows too, where
  // the C library's refuses to.
  std::filesystem::rename(FilePath(replacement), FilePath(target), error);
  return !error;
}

bool MoveToNewName(const std::string& from, const std::string& to, std::error_code& error) {
  error.clear();
  if (MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD failure = GetLastError();
  if (failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS)
    error = std::make_error_code(std::errc::file_exists);
  else
    error.assign(static_cast<int>(failure), std::system_category());
  return false;
}
