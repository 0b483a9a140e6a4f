/*
 * Compares device and inode through stat, which follows symbolic links.
 */
#include "system/same_file.h"

#include <sys/stat.h>

bool IsSameFile(int input, const std::string&, const std::string& target) {
  struct stat in, out;
  // The order keeps `in` and `out` unread unless their calls filled them.
  return !target.empty() && fstat(input, &in) == 0 && stat(target.c_str(), &out) == 0 && S_ISREG(in.st_mode) &&
         in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}
