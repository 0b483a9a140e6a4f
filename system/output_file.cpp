#include "system/output_file.h"

#include "system/binary_streams.h"
#include "system/file_access.h"
#include "system/file_path.h"
#include "system/live_file.h"
#include "system/open_file.h"
#include "system/output_target.h"
#include "system/removal_on_interrupt.h"
#include "system/replace_file.h"
#include "system/scratch_file.h"
#include "system/signal_calls.h"
#include "system/sync_file.h"
#include "system/system_reason.h"
#include "system/unnamed_file.h"
#include "system/write_every.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// New files are named "<target>.tmp<process id>-<attempt>".
std::string TempName(const std::string& target, int attempt) {
  return target + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

fs::path Folder(const std::string& target) {
  const fs::path folder = FilePath(target).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

std::string FolderName(const std::string& target) {
  const std::u8string name = Folder(target).u8string();
  return std::string(name.begin(), name.end());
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

}  // namespace

OutputFile::OutputFile(std::string target)
    : target_(std::move(target)), name_(target_) {}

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

bool OutputFile::Open(OutputProblem& problem) {
  FailWritesPastSizeLimit();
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
    problem = {OutputProblem::Kind::CannotWrite, target_, SystemReason(error)};
    return false;
  }
  switch (found.kind) {
    case TargetKind::Folder:
      problem = {OutputProblem::Kind::CannotWrite, target_, SystemReason(std::make_error_code(std::errc::is_a_directory))};
      return false;
    case TargetKind::Disk:
      problem = {OutputProblem::Kind::Disk, target_};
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
bool OutputFile::Stage(OutputProblem& problem) {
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

OutputProblem OutputFile::WriteFailure(const std::string& reason) const {
  if (stream_ < 0) return {OutputProblem::Kind::CannotWrite, name_, reason};
  return {OutputProblem::Kind::CannotStage, target_, reason, stagedIn_, std::string(ScratchFolderSetting())};
}

bool OutputFile::OpenBeside(OutputProblem& problem) {
  SweepStaleFiles(path_);
  // Beside the target, so that the final rename stays on one file system.
  fd_ = OpenUnnamedFile(FolderName(path_));
  if (fd_ >= 0) {
    MarkLive(fd_, "");  // before it has a name a sweep could see
    unnamed_ = true;
    return true;
  }
  // Where none can be had, a named one.
  return OpenNamed(problem);
}

bool OutputFile::OpenNamed(OutputProblem& problem) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TempName(path_, attempt);
    fd_ = OpenFile(temp_, O_WRONLY | O_CREAT | O_EXCL, 0600);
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
  problem = {OutputProblem::Kind::CannotCreate, name_, std::strerror(errno)};
  temp_.clear();
  return false;
}

// Gives the unnamed file a name beside the target, to be renamed onto it:
// a link cannot replace an existing file.
bool OutputFile::NameUnnamed(OutputProblem& problem) {
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TempName(path_, attempt);
    if (NameUnnamedFile(fd_, temp_, error)) {
      RemoveWhenInterrupted(temp_);
      return true;
    }
    if (error != std::errc::file_exists) break;
  }
  problem = WriteFailure(SystemReason(error));
  temp_.clear();
  return false;
}

// Claims the first free one of the new names for the finished file: a link of
// the unnamed file, or a move of the named one, neither of which replaces a
// file that is there.
bool OutputFile::TakeNewName(OutputProblem& problem) {
  std::string last;
  for (int number = 1;; ++number) {
    const std::string name = names_(number);
    if (name.empty()) break;
    last = name;
    std::error_code error;
    if (unnamed_) NameUnnamedFile(fd_, name, error);
    else MoveToNewName(temp_, name, error);
    if (!error) {
      name_ = path_ = name;
      return true;
    }
    if (error != std::errc::file_exists) {
      problem = {OutputProblem::Kind::CannotWrite, name, SystemReason(error)};
      return false;
    }
  }
  problem = {OutputProblem::Kind::NumbersTaken, last};
  return false;
}

bool OutputFile::Commit(OutputProblem& problem) {
  if (stream_ >= 0) return WriteStaged(problem);
  // Made the user's alone (0600), the file takes the access of the target it
  // replaces, or a new file's.
  TakeAccessOf(fd_, names_ ? std::string() : path_);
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
  SyncFolder(FolderName(path_));
  return true;
}

// Writes the staged output into its stream, from its start.
bool OutputFile::WriteStaged(OutputProblem& problem) {
  if (stream_ == STDOUT_FILENO) WriteStandardOutputAsBytes();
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
    problem = {OutputProblem::Kind::CannotWrite, target_, std::strerror(failure)};
  committed_ = !failure;
  return committed_;
}
