#include "system/output_target.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows at most

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether `folder` (with every link resolved) is the descriptor folder of a
// process, /proc/PID/fd or /proc/PID/task/TID/fd; `own` when of this one.
bool IsDescriptorFolder(std::string_view folder, bool& own) {
  constexpr std::string_view kProc = "/proc/";
  if (!folder.starts_with(kProc) || !folder.ends_with("/fd")) return false;
  std::string_view rest = folder.substr(kProc.size(), folder.size() - kProc.size() - 3);
  const std::string_view pid = rest.substr(0, rest.find('/'));
  rest.remove_prefix(pid.size());
  constexpr std::string_view kTask = "/task/";
  if (!rest.empty() && !(rest.starts_with(kTask) && AllDigits(rest.substr(kTask.size())))) return false;
  if (!AllDigits(pid)) return false;
  own = pid == std::to_string(getpid());
  return true;
}

// Whether the link `path` is one of a process's descriptors; `number` is it
// when it is this process's own.
bool IsDescriptorLink(const std::string& path, bool& own, int& number) {
  const std::filesystem::path link(path);
  const std::string name = link.filename().string();
  if (!AllDigits(name) || name.size() > 9) return false;
  char* resolved = realpath(link.parent_path().empty() ? "." : link.parent_path().c_str(), nullptr);
  if (!resolved) return false;
  const bool descriptor = IsDescriptorFolder(resolved, own);
  std::free(resolved);
  number = std::atoi(name.c_str());
  return descriptor;
}

std::string ReadLink(const std::string& path, std::error_code& error) {
  std::string text(PATH_MAX, '\0');
  const ssize_t size = readlink(path.c_str(), text.data(), text.size());
  if (size < 0 || static_cast<std::size_t>(size) >= text.size()) {
    error.assign(size < 0 ? errno : ENAMETOOLONG, std::generic_category());
    return {};
  }
  text.resize(static_cast<std::size_t>(size));
  return text;
}

bool OpenStream(int fd, OutputTarget& target, std::error_code& error) {
  if (fd < 0) {
    error.assign(errno, std::generic_category());
    return false;
  }
  target.kind = TargetKind::Stream;
  target.stream = fd;
  return true;
}

}  // namespace

bool FindOutputTarget(const std::string& name, OutputTarget& target, std::error_code& error) {
  error.clear();
  target = OutputTarget();
  std::string path = name;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
      target.path = path;
      return true;
    }
    if (S_ISLNK(status.st_mode)) {
      bool own = false;
      int number = -1;
      // A descriptor's link names what it is open on ("pipe:[1234]", a file
      // that may be gone): the descriptor itself is the target.
      if (IsDescriptorLink(path, own, number))
        return OpenStream(own ? fcntl(number, F_DUPFD_CLOEXEC, 0) : open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC),
                          target, error);
      const std::string text = ReadLink(path, error);
      if (error) return false;
      path = text.starts_with('/') ? text : (std::filesystem::path(path).parent_path() / text).string();
      continue;
    }
    if (S_ISREG(status.st_mode)) {
      target.kind = TargetKind::File;
      target.path = path;
      return true;
    }
    if (S_ISDIR(status.st_mode)) {
      target.kind = TargetKind::Folder;
      return true;
    }
    if (S_ISBLK(status.st_mode)) {
      target.kind = TargetKind::Disk;
      return true;
    }
    return OpenStream(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC), target, error);
  }
  error.assign(ELOOP, std::generic_category());
  return false;
}
