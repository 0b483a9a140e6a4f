#include "platform/app_names.h"

#include <string>
#include <string_view>

namespace {

// A backslash is a folder separator only on Windows; elsewhere it may be in a name.
#ifdef _WIN32
constexpr const char* kSeparators = "\\/";
#else
constexpr const char* kSeparators = "/";
#endif

// The position after the folder part of a path.
std::size_t FileNameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The path without its file name's extension.
std::string_view WithoutExtension(std::string_view path) {
  const std::size_t name = FileNameStart(path);
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos || dot < name ? path : path.substr(0, dot);
}

}  // namespace

CString AppNameFromPath(const char* path) {
  const std::string_view whole(path ? path : "");
  return CString(WithoutExtension(whole).substr(FileNameStart(whole)));
}

CString HelpFileFromPath(const char* path) {
  return CString(std::string(WithoutExtension(path ? path : "")) + ".HLP");
}
