/*
 * Starts programs with fork and exec and sees them to their end. Spawn does the starting for both
 * users: ChildProcess keeps the pid to poll or stop later, while RunTool collects the tool's
 * output through two pipes and returns once the tool has ended or been killed. In ChildProcess a
 * positive pid_ means a child not yet reaped; WaitForExit and Stop learn through Running that it
 * has ended.
 */
#include "tests/xvfb/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Searches this process's PATH, not one given in the changes, because execve does not search. An
// unmatched name is returned as it is, and execve's outcome decides.
std::string FindInPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  // The <= lets a trailing colon count as an empty entry, the current folder: in "/bin:" the
  // second round starts at 5, the length.
  for (std::size_t start = 0; start <= folders.size();) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = (end == start ? "." : folders.substr(start, end - start)) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

std::vector<std::string> ChildEnvironment(const EnvironmentChanges& changes) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals) variables[std::string(*entry, std::size_t(equals - *entry))] = equals + 1;
  }
  for (const auto& [name, value] : changes) {
    if (value.empty()) variables.erase(name);
    else variables[name] = value;
  }
  std::vector<std::string> lines;
  for (const auto& [name, value] : variables) lines.push_back(name + "=" + value);
  return lines;
}

// The pointers borrow the strings' buffers, so the vector must stay alive and unchanged until the
// exec.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Forks and execs. The child's stdout, stderr and descriptor 3 become the given
// descriptors (skipped when < 0). Everything the child needs is prepared before the
// fork: between fork and exec a child of a threaded process may only make plain
// system calls.
pid_t Spawn(const std::vector<std::string>& argv, const EnvironmentChanges& changes, int out, int err,
            int fd3, std::string* error) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env = ChildEnvironment(changes);
  const std::string file = FindInPath(argv.at(0));
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(env);

  // The exec's outcome comes back through a pipe that closes on a successful exec.
  // Its descriptors are moved above the few that the child sets up.
  int execReport[2];
  if (pipe2(execReport, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return -1;
  }
  // pipe2 may hand out 3 when it is free, and the child's dup2 onto 3 would then close the report
  // pipe.
  for (int& fd : execReport) {
    const int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    fd = high;
  }
  if (execReport[0] < 0 || execReport[1] < 0) {
    *error = std::string("fcntl: ") + std::strerror(errno);
    for (int fd : execReport)
      if (fd >= 0) close(fd);
    return -1;
  }
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    *error = std::string("fork: ") + std::strerror(errno);
    close(execReport[0]);
    close(execReport[1]);
    return -1;
  }
  if (pid == 0) {
    // Die with the test, however it ends; and do not start if it is already gone.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl; an earlier death shows as a
    // changed parent pid. The signal is tied to the thread that forked, so that thread must live
    // as long as the child should.
    if (getppid() != parent) _exit(127);
    // Blocked signals stay blocked across an exec; a child that inherited a blocked SIGTERM would
    // sit out Stop's grace.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(out >= 0 ? out : devNull, 1);
    dup2(err >= 0 ? err : devNull, 2);
    if (fd3 >= 0) {
      // dup2(3, 3) would do nothing and leave close-on-exec set, so the flag is cleared by hand.
      if (fd3 == 3) fcntl(3, F_SETFD, 0);
      else dup2(fd3, 3);
    }
    // Nothing else of the test (its X connection, other children's pipes) leaks in.
    if (fd3 < 0) close(3);
    // From 4 up, only the report pipe is spared: with its write end at 11, this closes 4 to 10 and
    // the next call 12 upwards.
    close_range(4, unsigned(execReport[1] - 1), 0);
    close_range(unsigned(execReport[1] + 1), ~0u, 0);
    execve(file.c_str(), argp.data(), envp.data());
    const int failure = errno;
    [[maybe_unused]] const ssize_t written = write(execReport[1], &failure, sizeof failure);
    _exit(127);
  }
  // With this copy open, the read below would never see the end of the pipe after a successful
  // exec, and would hang.
  close(execReport[1]);
  int failure = 0;
  ssize_t got;
  do got = read(execReport[0], &failure, sizeof failure);
  while (got < 0 && errno == EINTR);
  close(execReport[0]);
  // A whole int is the errno of a failed exec. The child is reaped here, as the caller gets no pid
  // to do it with.
  if (got == sizeof failure) {
    waitpid(pid, nullptr, 0);
    *error = "cannot run " + file + ": " + std::strerror(failure);
    return -1;
  }
  return pid;
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(Milliseconds(0)); }

bool ChildProcess::Start(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                         const std::string& logPath, std::string* error, int reportFd) {
  Stop(Milliseconds(0));
  int log = -1;
  if (!logPath.empty()) {
    log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) {
      *error = logPath + ": " + std::strerror(errno);
      return false;
    }
  }
  pid_ = Spawn(argv, environment, log, log, reportFd, error);
  if (log >= 0) close(log);
  return pid_ > 0;
}

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == 0) return true;
  // A status can be collected only once, so it is kept; clearing pid_ then stops a later kill from
  // reaching a stranger with a reused pid.
  if (done == pid_) status_ = status;
  pid_ = -1;
  return false;
}

bool ChildProcess::WaitForExit(Milliseconds timeout, int* status) {
  const auto deadline = Clock::now() + timeout;
  while (Running()) {
    // Tested after Running, so a timeout of 0 still makes one check and an ended child counts even
    // past the deadline.
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(Milliseconds(10));
  }
  if (status) *status = status_;
  return true;
}

void ChildProcess::Stop(Milliseconds grace) {
  if (!Running()) return;
  if (grace.count() > 0) {
    kill(pid_, SIGTERM);
    if (WaitForExit(grace)) return;
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status_, 0);
  pid_ = -1;
}

std::string ToolResult::Describe() const {
  if (!finished) return "did not finish in time; stderr: " + errors;
  return "exit code " + std::to_string(exitCode) + "; stdout: " + output + "; stderr: " + errors;
}

ToolResult RunTool(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                   Milliseconds timeout) {
  ToolResult result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  std::string error;
  const pid_t pid = Spawn(argv, environment, out[1], err[1], -1, &error);
  // Only the tool's side may hold the write ends, or the reads below would never reach the end.
  close(out[1]);
  close(err[1]);
  if (pid < 0) {
    close(out[0]);
    close(err[0]);
    // Marked finished so that Describe shows the reason instead of a timeout; exitCode stays -1.
    result.finished = true;
    result.errors = error;
    return result;
  }

  // Read both pipes until the tool closes them or time runs out.
  const auto deadline = Clock::now() + timeout;
  // Both pipes are watched together, since a tool blocked on a full stderr would never finish its
  // stdout.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.output, &result.errors};
  int open = 2;
  while (open > 0) {
    // Counted afresh each round, so the limit holds for the whole run: with 2000 ms, output after
    // 1500 leaves 500.
    const auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    if (poll(fds, 2, int(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, std::size_t(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll skips negative descriptors, so the other pipe keeps its index and its sink.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (pollfd& fd : fds)
    if (fd.fd >= 0) close(fd.fd);

  // The tool closed its output; give it the rest of the time to end.
  int status = 0;
  pid_t done = 0;
  // waitpid comes before the clock, so a tool that has ended counts as finished even if another
  // process held its pipes open until the deadline.
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(Milliseconds(5));
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return result;
  }
  result.finished = true;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}
