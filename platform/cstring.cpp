#include "platform/cstring.h"

#include <cstdarg>
#include <cstdio>

#include "platform/resources.h"

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringResource(id);
  text_ = text ? text : "";
  return text != nullptr;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  text_.assign(length > 0 ? std::size_t(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text_.data(), text_.size() + 1, format, again);
  va_end(again);
}
