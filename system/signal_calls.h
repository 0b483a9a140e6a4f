#pragma once
// The signals that meet a run while it writes its output, as each system has
// them, and what a handler of them may call.

#include <filesystem>
#include <span>

// The signals by which a user interrupts a run: SIGINT (Ctrl+C), SIGTERM
// (kill) and on POSIX SIGHUP (a terminal closed). Cannot fail.
std::span<const int> InterruptSignals();

// Removes the file `name`, held as the system's calls take it (the c_str() of
// its FilePath: UTF-16 on Windows): unlink(2), or _wunlink. Safe in a signal
// handler: it converts and allocates nothing. Nothing when it fails.
void RemoveInHandler(const std::filesystem::path::value_type* name);

// Writes that pass the file size limit (ulimit -f) fail with EFBIG, as on a
// full disk, rather than end the process (SIGXFSZ ignored). Nothing on
// Windows, which has no such limit.
void FailWritesPastSizeLimit();
