#include "platform/file_dialog.h"

#include "platform/win32/win32_bridge.h"

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace {

// The user's Documents folder; empty where the system has none.
std::wstring DocumentsFolder() {
  PWSTR folder = nullptr;
  std::wstring path;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder))) path = folder;
  CoTaskMemFree(folder);
  return path;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter)
    : open_(openFileDialog), defaultExt_(defaultExt), fileName_(fileName), flags_(flags), filter_(filter) {}

int CFileDialog::DoModal() {
  // The common dialog takes the filter's parts ended by NULs instead of '|'.
  std::wstring filter = Widen(filter_.str());
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  const std::wstring title = Widen(m_title.str()), extension = Widen(defaultExt_.str());
  const std::wstring folder = m_initialFolder.IsEmpty() ? DocumentsFolder() : Widen(m_initialFolder.str());
  // Room for a long path: the chooser fails rather than cut one short.
  std::wstring path = Widen(fileName_.str());
  path.resize(32768, L'\0');
  OPENFILENAMEW chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = nullptr;
  chooser.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  chooser.nFilterIndex = 1;
  chooser.lpstrFile = path.data();
  chooser.nMaxFile = DWORD(path.size());
  chooser.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  chooser.lpstrTitle = title.empty() ? nullptr : title.c_str();
  chooser.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  chooser.Flags = flags_ | OFN_EXPLORER;
  if (!(open_ ? GetOpenFileNameW(&chooser) : GetSaveFileNameW(&chooser))) return IDCANCEL;
  path_ = Narrow(path.c_str());
  return IDOK;
}
