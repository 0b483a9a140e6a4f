/*
 * Converts between UTF-8 and the system's UTF-16, and reads and sets window texts through those
 * conversions.
 */
#include "platform/win32/win32_bridge.h"

#include <vector>

std::wstring Widen(std::string_view text) {
  if (text.empty()) return {};
  // Measured first, then filled. With an explicit length no NUL is counted: the two bytes of "é"
  // give size 1.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(std::size_t(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
  return wide;
}

CString Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(std::size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), size, nullptr, nullptr);
  return CString(std::move(narrow));
}

CString WindowText(HWND window) {
  if (!window) return {};
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  // The length leaves out the NUL but the call's limit includes it: 5 characters need room for 6,
  // and the resize drops the spare one.
  std::wstring text(std::size_t(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(std::size_t(copied > 0 ? copied : 0));
  return Narrow(text);
}

void SetWindowTextUtf8(HWND window, const char* text) {
  if (window) SetWindowTextW(window, Widen(text ? text : "").c_str());
}
