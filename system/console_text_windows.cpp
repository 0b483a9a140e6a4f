#include "system/console_text.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

#include "system/wide_text.h"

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
  const std::wstring wide = WideText(text);
  // A console takes a limited amount at a time on older systems.
  for (std::size_t done = 0; done < wide.size();) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(console, wide.data() + done, piece, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

bool InputIsTerminal() {
  // Not _isatty, which holds for any character device (NUL too).
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

void AwaitKeyInOwnConsole(std::string_view prompt) {
  // Explorer gives a console program started by a double click a console of
  // its own; one started from cmd or PowerShell shares theirs (2 or more).
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) return;
  WriteText(stderr, prompt);
  FlushConsoleInputBuffer(input);  // a key pressed before the prompt was not meant for it
  INPUT_RECORD record;
  DWORD read = 0;
  while (ReadConsoleInputW(input, &record, 1, &read) && read == 1)
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) break;
  CloseHandle(input);
}
