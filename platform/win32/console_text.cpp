#include "platform/console_text.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace {

// The console `stream` writes to, or nullptr for a pipe, a file or a stream
// with no system file.
HANDLE ConsoleOf(std::FILE* stream) {
  const int fd = _fileno(stream);
  if (fd < 0) return nullptr;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

bool WriteText(std::FILE* stream, std::string_view text) {
  const HANDLE console = ConsoleOf(stream);
  if (!console) {
    // The bytes as they are: a stream in text mode (standard error is, from
    // the start) would write each LF as CR LF.
    const int fd = _fileno(stream);
    if (fd >= 0) {
      std::fflush(stream);
      _setmode(fd, _O_BINARY);
    }
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  }
  if (text.empty()) return true;
  // What the stream holds still goes first, in its order.
  std::fflush(stream);
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  // A console takes a limited amount at a time on older systems.
  for (std::size_t done = 0; done < wide.size();) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}
