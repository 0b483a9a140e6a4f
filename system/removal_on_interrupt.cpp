#include "system/removal_on_interrupt.h"

#include <algorithm>
#include <csignal>
#include <iterator>

#include "system/file_path.h"
#include "system/signal_calls.h"

namespace {

// The name as the system's calls take it (UTF-16 on Windows): a handler may
// convert nothing. As long as Windows' longest path, and its NUL.
std::filesystem::path::value_type interruptedName[32768];

void RemoveOnSignal(int signal) {
  if (interruptedName[0]) RemoveInHandler(interruptedName);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void RemoveWhenInterrupted(const std::string& name) {
  const std::filesystem::path::string_type path = FilePath(name).native();
  if (path.size() >= std::size(interruptedName)) return;
  std::copy(path.c_str(), path.c_str() + path.size() + 1, interruptedName);
  for (int signal : InterruptSignals()) std::signal(signal, RemoveOnSignal);
}

void KeepWhenInterrupted() { interruptedName[0] = '\0'; }
