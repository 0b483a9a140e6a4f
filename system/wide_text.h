#pragma once
// Text between the program's UTF-8 and the UTF-16 that Windows' calls take and
// give: the one place where the Windows forms convert names and texts, and
// take the texts the system writes, of any length (a long path's 32,767
// characters too). Built on Windows only.

#include <string>
#include <string_view>

// `text` (UTF-8) as UTF-16; bytes that are not UTF-8 become U+FFFD, which the
// system then refuses as a name. Cannot fail.
std::wstring WideText(std::string_view text);

// `text` (UTF-16, as the system gives it) as UTF-8; a lone surrogate becomes
// U+FFFD. Cannot fail.
std::string Utf8Text(std::wstring_view text);

// The text a system call writes into room its caller gives, however long:
// `fill(room, into)` writes it with its NUL into `room` characters at `into`
// and returns its length when it fits, else the room it needs (or more), and 0
// when it fails, as GetFullPathNameW, GetEnvironmentVariableW and GetTempPathW
// do (`fill(0, nullptr)` asks for the room). Empty when the call fails, with
// the system's last error as the call left it.
template <typename Fill>
std::wstring FilledText(Fill&& fill) {
  std::wstring text;
  // Asked again while the text is longer than the room (it may grow between
  // the calls).
  for (unsigned long room = fill(0, nullptr); room != 0;) {
    text.assign(room, L'\0');
    const unsigned long length = fill(room, text.data());
    if (length < room) {
      text.resize(length);
      return text;
    }
    room = length + 1;
  }
  return {};
}
