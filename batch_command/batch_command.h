#pragma once
// talvesk-batch as a whole: options, the run, its view on standard error, the
// exit status.

#include <cstdio>
#include <span>

// Runs the program with the arguments after its name; returns the exit status
// (ExitStatus in batch/batch_result.h). Each problem goes to `messages` as it
// is found, and the run's summary after them (run_text.h words both).
// Everything it opens is closed again, whichever way it ends.
int RunBatchCommand(std::span<char* const> args, std::FILE* messages = stderr);
