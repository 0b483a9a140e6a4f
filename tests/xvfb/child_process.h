// Child processes of the real-window test: started with fork and exec, bounded by
// timeouts, and never outliving the test (they are killed when their object goes and
// when the test process dies, even by SIGKILL).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

using Milliseconds = std::chrono::milliseconds;

// The environment of a child: this process's own, with some variables replaced or
// removed (an empty value removes the variable).
using EnvironmentChanges = std::map<std::string, std::string>;

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();  // kills the child (SIGKILL) if it still runs, and reaps it
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (looked up in PATH when it has no '/') with `argv`. The child's
  // stdout and stderr go to `logPath` (appended; /dev/null when empty). When
  // `reportFd` >= 0, that descriptor of this process becomes the child's descriptor 3
  // (the child writes to it; this process keeps its own copy). Returns false, with
  // `error` set, when the process could not be started.
  bool Start(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
             const std::string& logPath, std::string* error, int reportFd = -1);

  bool Running();  // reaps the child if it has ended
  pid_t pid() const { return pid_; }

  // Waits up to `timeout` for the child to end. True when it has ended; `status` then
  // holds its wait status (WIFEXITED and friends).
  bool WaitForExit(Milliseconds timeout, int* status = nullptr);

  // SIGTERM, then SIGKILL if it has not ended within `grace`. Returns at once when the
  // child is not running.
  void Stop(Milliseconds grace = Milliseconds(2000));

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

// What a short-lived tool printed and how it ended.
struct ToolResult {
  bool finished = false;  // false: it did not end within the timeout and was killed
  int exitCode = -1;      // -1 unless it exited normally
  std::string output;     // its stdout
  std::string errors;     // its stderr
  std::string Describe() const;  // one line for failure messages
};

// Runs a tool to its end, at most `timeout`, capturing what it prints.
ToolResult RunTool(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                   Milliseconds timeout);
