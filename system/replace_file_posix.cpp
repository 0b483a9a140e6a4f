/*
 * Renames a finished file, either over its target or only onto a free name.
 */
#include "system/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

bool ReplaceTarget(const std::string& replacement, const std::string& target, std::error_code& error) {
  std::filesystem::rename(replacement, target, error);
  return !error;
}

bool MoveToNewName(const std::string& from, const std::string& to, std::error_code& error) {
  error.clear();
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {
    // A file system that cannot refuse to replace in a rename: a link can.
    if (link(from.c_str(), to.c_str()) == 0) {
      // Until this call both names lead to the same file.
      unlink(from.c_str());
      return true;
    }
  }
  // After the fallback errno is link's, so its EEXIST still compares equal to
  // std::errc::file_exists.
  error.assign(errno, std::generic_category());
  return false;
}
