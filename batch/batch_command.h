#pragma once
// talvesk-batch as a whole: options, input, planning, output, exit status.

#include <cstdio>
#include <span>

// Runs the program with the arguments after its name; returns the exit status
// (see ExitStatus in options.h). Its messages and the run's summary go to
// `messages` (standard error for the command; the windowed program shows them).
// Everything it opens is closed again, whichever way it ends.
int RunBatchCommand(std::span<char* const> args, std::FILE* messages = stderr);
