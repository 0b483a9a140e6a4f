#pragma once
// An output that appears whole or not at all. A file is written to a new file
// beside it and moved into place only when everything went well; standard
// output and whatever takes bytes only as they come (a device such as
// /dev/null, a FIFO, a terminal, /dev/stdout or /dev/fd/N; NUL or CON on
// Windows) get the output staged whole in an unnamed scratch file and then
// written into them. An output that is never committed leaves the target, if
// it existed, unchanged, and no trace: the new file is unnamed where the
// system allows it (Linux's O_TMPFILE), so even a killed run leaves nothing; a
// named one is removed on failure and on the usual signals, and one left by a
// killed run is removed by the next run writing beside the same target. A
// symbolic link keeps leading where it led: the file it leads to is replaced.
// A folder is refused, and so is a disk (a block device).
//
// Salary data stays as private as the user keeps it: the new file is the
// user's alone while it is written; it takes an existing target's mode (and
// owner and group, where the user may give them; on Windows its security
// descriptor), or else the mode the user's umask gives a new file.
//
// Writes that pass the file size limit (ulimit -f) fail with EFBIG, as on a
// full disk, rather than end the process: opening an output ignores SIGXFSZ.

#include <functional>
#include <string>

// Why an output cannot be written, for the caller to put into words: what
// failed, the output it names (empty: the standard output) and the system's
// reason as the system gives it.
struct OutputProblem {
  enum class Kind {
    CannotWrite,   // `reason`
    CannotCreate,  // `reason`
    CannotStage,   // the staged copy could not be made in `folder` (`setting` chooses it): `reason`
    Disk,          // a block device, never written over
    NumbersTaken,  // every new name up to `output` is taken
  };
  Kind kind = Kind::CannotWrite;
  std::string output = {};
  std::string reason = {};
  std::string folder = {};
  std::string setting = {};
};

class OutputFile {
 public:
  // The names a new file may take, from number 1 on; an empty name when no
  // number is left.
  using NewNames = std::function<std::string(int number)>;

  // An empty `target` means standard output.
  explicit OutputFile(std::string target);
  // An output that replaces nothing: once complete it takes the first of
  // `names` that is free, claimed in one step (a file that appears under a
  // name meanwhile is never replaced).
  explicit OutputFile(NewNames names);
  ~OutputFile();  // removes the new file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the new file (or the scratch file and opens the stream); false
  // with `problem` set, naming the target, when it cannot.
  bool Open(OutputProblem& problem);
  int fd() const { return fd_; }
  // The problem of a write to fd() that failed for `reason`: it names the
  // target, and for a staged output the scratch file's folder.
  OutputProblem WriteFailure(const std::string& reason) const;
  // Puts the file, flushed to the disk, in the target's place and flushes the
  // folder (or writes it into standard output or the stream); false with
  // `problem` set when that fails.
  bool Commit(OutputProblem& problem);
  // Where the output goes, for the user: the target as given, empty for the
  // standard output, or the new name taken (before Commit, the first).
  const std::string& name() const { return name_; }

 private:
  bool OpenBeside(OutputProblem& problem);
  bool OpenNamed(OutputProblem& problem);
  bool Stage(OutputProblem& problem);
  bool WriteStaged(OutputProblem& problem);
  bool NameUnnamed(OutputProblem& problem);
  bool TakeNewName(OutputProblem& problem);

  std::string target_;  // as given; empty for standard output
  std::string name_;
  NewNames names_;
  std::string path_;  // the file replaced or made (links followed)
  std::string temp_;
  int fd_ = -1;
  int stream_ = -1;  // a staged output's destination
  bool ownStream_ = false;
  std::string stagedIn_;  // a staged output's scratch folder
  bool unnamed_ = false;
  bool committed_ = false;
};
