#include "platform/shell_open.h"

#include <string>

#include "platform/win32/win32_bridge.h"

#include <shellapi.h>

namespace {

bool Execute(const wchar_t* file, const wchar_t* parameters, const wchar_t* verb) {
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof execute;
  // Returns once the program has started; the shell's own message when it
  // has none for the file is the user's to see.
  execute.fMask = SEE_MASK_NOASYNC;
  execute.lpVerb = verb;
  execute.lpFile = file;
  execute.lpParameters = parameters;
  execute.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&execute) != FALSE;
}

}  // namespace

bool OpenWithShell(const char* path) {
  const std::wstring file = Widen(path ? path : "");
  return Execute(file.c_str(), nullptr, L"open");
}

bool ShowInFolder(const char* path) {
  // Explorer's own way to a file: the folder opened with it selected.
  const std::wstring parameters = L"/select,\"" + Widen(path ? path : "") + L"\"";
  return Execute(L"explorer.exe", parameters.c_str(), nullptr);
}
