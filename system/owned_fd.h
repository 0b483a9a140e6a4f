#pragma once
// A file descriptor that is closed when its owner goes, whichever way it
// leaves.

#include <unistd.h>

class OwnedFd {
 public:
  explicit OwnedFd(int fd = -1) : fd_(fd) {}
  ~OwnedFd() { Close(); }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;

  int get() const { return fd_; }
  // Closes it now; nothing when there is none. Cannot fail: for a file only
  // read, what close says changes nothing.
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};
