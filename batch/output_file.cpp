#include "batch/output_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace {

bool WriteAll(int fd, const char* p, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The new file of the run, removed if the user interrupts it (Ctrl+C, a
// terminal closed, kill): an interrupted run leaves nothing beside the target.
// One output per process; the handler only unlinks and ends the process as the
// signal would have.
char interruptedPath[4096];

void RemoveOnSignal(int signal) {
  if (interruptedPath[0]) unlink(interruptedPath);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void RemoveWhenInterrupted(const std::string& path) {
  if (path.size() >= sizeof interruptedPath) return;
  std::memcpy(interruptedPath, path.c_str(), path.size() + 1);
  for (int signal : {SIGINT, SIGTERM
#ifdef SIGHUP
                     , SIGHUP
#endif
       })
    std::signal(signal, RemoveOnSignal);
}

void KeepWhenInterrupted() { interruptedPath[0] = '\0'; }

}  // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !temp_.empty()) std::remove(temp_.c_str());
  KeepWhenInterrupted();
}

bool OutputFile::Open(std::string& problem) {
  if (target_.empty()) {
    // An unnamed file: the result reaches standard output only when complete.
    std::FILE* file = std::tmpfile();
    if (!file) {
      problem = std::string("cannot create a temporary file: ") + std::strerror(errno);
      return false;
    }
    fd_ = dup(fileno(file));
    std::fclose(file);
    return fd_ >= 0;
  }
  // Beside the target, so that the final rename stays on one file system.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = target_ + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0666);
    if (fd_ >= 0) {
      // Only once the file is ours: the handler must never remove another's.
      RemoveWhenInterrupted(temp_);
      return true;
    }
    if (errno != EEXIST) break;
  }
  problem = "cannot create '" + temp_ + "': " + std::strerror(errno);
  temp_.clear();
  return false;
}

bool OutputFile::Commit(std::string& problem) {
  if (target_.empty()) {
    std::vector<char> buffer(1 << 20);
    bool ok = lseek(fd_, 0, SEEK_SET) == 0;
    for (ssize_t n; ok && (n = read(fd_, buffer.data(), buffer.size())) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0 && WriteAll(STDOUT_FILENO, buffer.data(), static_cast<std::size_t>(n));
    }
    if (!ok) problem = std::string("cannot write the standard output: ") + std::strerror(errno);
    committed_ = ok;
    return ok;
  }
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  // std::filesystem's rename replaces an existing target on Windows too, where
  // the C library's refuses to.
  std::error_code error;
  if (closed) std::filesystem::rename(temp_, target_, error);
  if (!closed || error) {
    problem = "cannot write '" + target_ + "': " + (closed ? error.message() : std::strerror(errno));
    return false;
  }
  committed_ = true;
  KeepWhenInterrupted();
  return true;
}
