/*
 * Turns a Windows system error into one tidy line of UTF-8, or its number.
 */
#include "system/system_reason.h"

#include <windows.h>

#include "system/wide_text.h"

std::string SystemReason(const std::error_code& error) {
  if (error.category() != std::system_category()) return error.message();
  wchar_t* text = nullptr;
  // The system allocates the text and stores its address in `text`, hence the cast and the
  // LocalFree.
  const DWORD size = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = size && text ? std::wstring(text, size) : L"";
  LocalFree(text);
  for (wchar_t& c : reason)
    if (c == L'\r' || c == L'\n' || c == L'\t') c = L' ';
  while (!reason.empty() && reason.back() == L' ') reason.pop_back();
  // Drops one blank of a pair at a time: three blanks become two, then one.
  for (std::size_t at; (at = reason.find(L"  ")) != std::wstring::npos;) reason.erase(at, 1);
  if (reason.empty()) return "system error " + std::to_string(error.value());
  return Utf8Text(reason);
}
