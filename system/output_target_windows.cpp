#include "system/output_target.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "system/wide_text.h"

bool FindOutputTarget(const std::string& name, OutputTarget& target, std::error_code& error) {
  error.clear();
  target = OutputTarget();
  target.path = name;
  const std::wstring wide = WideText(name);
  // Opened as a writer that lets every other program go on: NUL and CON open
  // only so (CON is the console's output only when written), and for a file
  // the handle is only looked at.
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
      const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
      if (fd < 0) {
        CloseHandle(handle);
        error.assign(ERROR_INVALID_HANDLE, std::system_category());
        return false;
      }
      target.kind = TargetKind::Stream;
      target.stream = fd;
      return true;
    }
    CloseHandle(handle);
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // Missing, or made the file says why
  target.kind = attributes & FILE_ATTRIBUTE_DIRECTORY ? TargetKind::Folder : TargetKind::File;
  return true;
}
