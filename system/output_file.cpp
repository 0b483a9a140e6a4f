#include "system/output_file.h"

#include "system/write_every.h"
#include "system/file_path.h"
#include "system/live_file.h"
#include "system/open_file.h"
#include "system/output_target.h"
#include "system/replace_file.h"
#include "system/scratch_file.h"
#include "system/system_reason.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#ifdef _WIN32
#include <io.h>
#endif

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace fs = std::filesystem;

namespace {

// The new file of the run, removed if the user interrupts it (Ctrl+C, a
// terminal closed, kill): an interrupted run leaves nothing beside the target.
// One output per process; the handler only unlinks and ends the process as the
// signal would have. The name is kept as the system's calls take it (UTF-16 on
// Windows), since a handler may convert nothing.
fs::path::value_type interruptedPath[4096];

void RemoveOnSignal(int signal) {
#ifdef _WIN32
  if (interruptedPath[0]) _wunlink(interruptedPath);
#else
  if (interruptedPath[0]) unlink(interruptedPath);
#endif
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void RemoveWhenInterrupted(const std::string& name) {
  const fs::path::string_type path = FilePath(name).native();
  if (path.size() >= std::size(interruptedPath)) return;
  std::copy(path.c_str(), path.c_str() + path.size() + 1, interruptedPath);
  for (int signal : {SIGINT, SIGTERM
#ifdef SIGHUP
                     , SIGHUP
#endif
       })
    std::signal(signal, RemoveOnSignal);
}

void KeepWhenInterrupted() { interruptedPath[0] = '\0'; }

// New files are named "<target>.tmp<process id>-<attempt>".
std::string TempName(const std::string& target, int attempt) {
  return target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

fs::path Folder(const std::string& target) {
  const fs::path folder = FilePath(target).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Removes the new files that runs killed before they could clean up (SIGKILL,
// a crash, a power cut, a program ended from the task manager) left beside
// `target`: those named as TempName names them that no live run holds. The
// process id in a name tells nothing: a dead run's id may be a live process's
// now, this one's too.
void SweepStaleFiles(const std::string& target) {
  // Names compared as the system holds them: a neighbour's name need not be
  // text that converts (a lone surrogate on Windows).
  const fs::path::string_type prefix = FilePath(target).filename().native() + fs::path(".tmp").native();
  std::error_code error;
  for (fs::directory_iterator it(Folder(target), error), end; !error && it != end; it.increment(error)) {
    const fs::path::string_type name = it->path().filename().native();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest;
    for (const auto c : name.substr(prefix.size()))
      rest += c == '-' || (c >= '0' && c <= '9') ? static_cast<char>(c) : 'x';
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() ||
        rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos)
      continue;
    const std::u8string path = it->path().u8string();
    RemoveUnlessLive(std::string(path.begin(), path.end()));
  }
}

bool SyncFile(int fd) {
#ifdef _WIN32
  return _commit(fd) == 0;
#else
  return fsync(fd) == 0;
#endif
}

// Flushes the folder's entries, so that the rename survives a power cut.
void SyncFolder(const std::string& target) {
#ifndef _WIN32
  const int folder = open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
#else
  (void)target;
#endif
}

}  // namespace

OutputFile::OutputFile(std::string target)
    : target_(std::move(target)), name_(target_.empty() ? "standard output" : target_) {}

OutputFile::OutputFile(NewNames names) : names_(std::move(names)) {
  target_ = names_(1);
  name_ = target_;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  if (ownStream_) close(stream_);
  if (!committed_ && !temp_.empty()) {
    std::error_code ignored;
    fs::remove(FilePath(temp_), ignored);
  }
  KeepWhenInterrupted();
}

bool OutputFile::Open(std::string& problem) {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (names_) {
    path_ = target_;
    return OpenBeside(problem);
  }
  if (target_.empty()) {
    stream_ = STDOUT_FILENO;
    return Stage(problem);
  }
  OutputTarget found;
  std::error_code error;
  if (!FindOutputTarget(target_, found, error)) {
    problem = "cannot write '" + target_ + "': " + SystemReason(error);
    return false;
  }
  switch (found.kind) {
    case TargetKind::Folder:
      problem = "cannot write '" + target_ + "': " + SystemReason(std::make_error_code(std::errc::is_a_directory));
      return false;
    case TargetKind::Disk:
      problem = "'" + target_ + "' is a disk (a block device), which plans are never written over";
      return false;
    case TargetKind::Stream:
      stream_ = found.stream;
      ownStream_ = true;
      return Stage(problem);
    case TargetKind::Missing:
    case TargetKind::File:
      break;
  }
  path_ = found.path;
  return OpenBeside(problem);
}

// The plans gathered whole before any of them reaches the stream: a failed
// run writes nothing there.
bool OutputFile::Stage(std::string& problem) {
  stagedIn_ = ScratchFolderName();
  std::error_code error;
  std::FILE* file = OpenScratchFile(error);
  if (file) {
    fd_ = dup(fileno(file));
    if (fd_ < 0) error.assign(errno, std::generic_category());
    std::fclose(file);
  }
  if (fd_ < 0) problem = WriteFailure(SystemReason(error));
  return fd_ >= 0;
}

std::string OutputFile::WriteFailure(const std::string& reason) const {
  if (stream_ < 0) return "cannot write '" + name_ + "': " + reason;
  return "cannot stage the plans for " + (target_.empty() ? std::string("the standard output") : "'" + target_ + "'") +
         " in '" + stagedIn_ + "': " + reason + " (" + std::string(ScratchFolderSetting()) + " chooses the folder)";
}

bool OutputFile::OpenBeside(std::string& problem) {
  SweepStaleFiles(path_);
#ifdef O_TMPFILE
  // Beside the target, so that the final rename stays on one file system.
  fd_ = open(Folder(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd_ >= 0) {
    MarkLive(fd_, "");  // before it has a name a sweep could see
    unnamed_ = true;
    return true;
  }
  // A file system without unnamed files (EOPNOTSUPP, EISDIR on old kernels)
  // takes a named one; a missing folder is reported by that attempt too.
#endif
  return OpenNamed(problem);
}

bool OutputFile::OpenNamed(std::string& problem) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TempName(path_, attempt);
    fd_ = OpenFile(temp_, O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0600);
    if (fd_ >= 0 && !MarkLive(fd_, temp_)) {
      // Another run's sweep took the file before it was marked.
      close(fd_);
      fd_ = -1;
      continue;
    }
    if (fd_ >= 0) {
      // Only once the file is ours: the handler must never remove another's.
      RemoveWhenInterrupted(temp_);
      return true;
    }
    if (errno != EEXIST) break;
  }
  problem = "cannot create '" + name_ + "': " + std::strerror(errno);
  temp_.clear();
  return false;
}

// Gives the unnamed file a name beside the target, to be renamed onto it:
// a link cannot replace an existing file.
bool OutputFile::NameUnnamed(std::string& problem) {
#ifdef O_TMPFILE
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TempName(path_, attempt);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      RemoveWhenInterrupted(temp_);
      return true;
    }
    if (errno != EEXIST) break;
  }
  problem = WriteFailure(std::strerror(errno));
  temp_.clear();
#else
  (void)problem;
#endif
  return false;
}

// Claims the first free one of the new names for the finished file: a link of
// the unnamed file, or a move of the named one, neither of which replaces a
// file that is there.
bool OutputFile::TakeNewName(std::string& problem) {
  std::string last;
  for (int number = 1;; ++number) {
    const std::string name = names_(number);
    if (name.empty()) break;
    last = name;
    std::error_code error;
#ifdef O_TMPFILE
    if (unnamed_) {
      const std::string self = "/proc/self/fd/" + std::to_string(fd_);
      if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        error.assign(errno, std::generic_category());
    } else
#endif
    {
      MoveToNewName(temp_, name, error);
    }
    if (!error) {
      name_ = path_ = name;
      return true;
    }
    if (error != std::errc::file_exists) {
      problem = "cannot write '" + name + "': " + SystemReason(error);
      return false;
    }
  }
  problem = "cannot create '" + last + "': every number up to it is taken";
  return false;
}

// The target's mode, owner and group for the new file, or for a new target
// the mode of the user's umask (the new file itself was made 0600).
void OutputFile::KeepAccess() {
#ifndef _WIN32
  struct stat existing;
  if (!names_ && stat(path_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    // Owner and group first: changing them may clear the set-id bits.
    if (fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
      const int ignored = fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);  // the group, where the user is in it
      (void)ignored;
    }
    fchmod(fd_, existing.st_mode & 07777);
    return;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
#endif
}

bool OutputFile::Commit(std::string& problem) {
  if (stream_ >= 0) return WriteStaged(problem);
  KeepAccess();
  // On the disk before it replaces the target: a power cut after the rename
  // must not leave an empty file where the old one was.
  if (!SyncFile(fd_)) {
    problem = WriteFailure(std::strerror(errno));
    return false;
  }
  // A named file is closed first: Windows moves no file that is open.
  const bool closeFirst = !unnamed_ || !names_;
  if (!names_ && unnamed_ && !NameUnnamed(problem)) return false;
  if (closeFirst) {
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!closed) {
      problem = WriteFailure(std::strerror(errno));
      return false;
    }
  }
  if (names_) {
    if (!TakeNewName(problem)) return false;
  } else {
    std::error_code error;
    if (!ReplaceTarget(temp_, path_, error)) {
      problem = WriteFailure(SystemReason(error));
      return false;
    }
  }
  committed_ = true;
  KeepWhenInterrupted();
  SyncFolder(path_);
  return true;
}

// Writes the staged output into its stream, from its start.
bool OutputFile::WriteStaged(std::string& problem) {
#ifdef _WIN32
  // Windows starts standard output in text mode, which writes each LF as
  // CRLF (a CSV's CRLF as CR CR LF).
  if (stream_ == STDOUT_FILENO) _setmode(STDOUT_FILENO, _O_BINARY);
#endif
  std::vector<char> buffer(1 << 20);
  int failure = lseek(fd_, 0, SEEK_SET) == 0 ? 0 : errno;
  for (ssize_t n; !failure && (n = read(fd_, buffer.data(), buffer.size())) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    failure = n < 0 ? errno : WriteEvery(stream_, std::span<const char>(buffer.data(), static_cast<std::size_t>(n)));
  }
  if (!failure && ownStream_) {
    ownStream_ = false;
    if (close(stream_) != 0) failure = errno;
  }
  if (failure)
    problem = "cannot write " + (target_.empty() ? std::string("the standard output") : "'" + target_ + "'") + ": " +
              std::strerror(failure);
  committed_ = !failure;
  return committed_;
}

bool IsSameFile(int input, const std::string& inputName, const std::string& target) {
  if (target.empty()) return false;
#ifdef _WIN32
  // Windows stat gives no inode; std::filesystem compares the volume serial
  // numbers and file indexes of the two files.
  (void)input;
  std::error_code error;
  return !inputName.empty() && fs::equivalent(FilePath(inputName), FilePath(target), error) && !error;
#else
  (void)inputName;
  // Only a plain file is replaced: a terminal both read and written is no list replaced.
  struct stat in, out;
  return fstat(input, &in) == 0 && stat(target.c_str(), &out) == 0 && S_ISREG(in.st_mode) && in.st_dev == out.st_dev &&
         in.st_ino == out.st_ino;
#endif
}
