#pragma once
// An output that appears whole or not at all: written to a new file beside the
// target (or, for standard output, to an unnamed temporary file) and moved
// into place only when everything went well. An output that is never
// committed leaves no trace and the target, if it existed, unchanged.

#include <string>

class OutputFile {
 public:
  // An empty `target` means standard output.
  explicit OutputFile(std::string target);
  ~OutputFile();  // removes the new file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the new file; false with `problem` set when it cannot.
  bool Open(std::string& problem);
  int fd() const { return fd_; }
  // The new file's name, for a library that opens the file itself.
  const std::string& path() const { return temp_; }
  // Closes the file and puts it in the target's place (or copies it to
  // standard output); false with `problem` set when that fails.
  bool Commit(std::string& problem);

 private:
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};
