#pragma once
// An output that appears whole or not at all: written to a new file beside the
// target (or, for standard output, to an unnamed temporary file) and moved
// into place only when everything went well. An output that is never
// committed leaves the target, if it existed, unchanged, and no trace: the
// new file is unnamed where the system allows it (Linux's O_TMPFILE), so even
// a killed run leaves nothing; a named one is removed on failure and on the
// usual signals, and one left by a killed run is removed by the next run
// writing beside the same target.
//
// Salary data stays as private as the user keeps it: the new file is the
// user's alone while it is written; it takes an existing target's mode (and
// owner and group, where the user may give them; on Windows its security
// descriptor), or else the mode the user's umask gives a new file.

#include <string>

class OutputFile {
 public:
  // An empty `target` means standard output.
  explicit OutputFile(std::string target);
  ~OutputFile();  // removes the new file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the new file (`named`: with a name, for a library that opens the
  // file itself); false with `problem` set, naming the target, when it cannot.
  bool Open(bool named, std::string& problem);
  int fd() const { return fd_; }
  // The new file's name, when opened `named`.
  const std::string& path() const { return temp_; }
  // Puts the file, flushed to the disk, in the target's place and flushes the
  // folder (or copies it to standard output); false with `problem` set when
  // that fails.
  bool Commit(std::string& problem);

 private:
  bool OpenNamed(std::string& problem);
  bool NameUnnamed(std::string& problem);
  void KeepAccess();

  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool unnamed_ = false;
  bool committed_ = false;
};

// Whether `target` is the very file open as `input` (named `inputName`, or
// standard input), by another name or a hard link too: on POSIX the same
// device and inode, on Windows the same volume serial number and file index.
// False when the target does not exist. Writing there would replace the list
// being read.
bool IsSameFile(int input, const std::string& inputName, const std::string& target);
