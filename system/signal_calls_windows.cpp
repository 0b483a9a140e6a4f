/*
 * Leaves out SIGHUP, which the Windows C runtime lacks, and has no size-limit signal to ignore.
 */
#include "system/signal_calls.h"

#include <csignal>
#include <io.h>

std::span<const int> InterruptSignals() {
  static constexpr int kSignals[] = {SIGINT, SIGTERM};
  return kSignals;
}

void RemoveInHandler(const wchar_t* name) { _wunlink(name); }

void FailWritesPastSizeLimit() {}
