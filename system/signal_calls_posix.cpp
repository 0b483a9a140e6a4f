/*
 * Wraps POSIX signal calls and unlink, which a signal handler may call.
 */
#include "system/signal_calls.h"

#include <csignal>
#include <unistd.h>

std::span<const int> InterruptSignals() {
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  return kSignals;
}

void RemoveInHandler(const char* name) { unlink(name); }

// With the signal ignored, such a write fails with EFBIG instead of killing the process.
void FailWritesPastSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }
