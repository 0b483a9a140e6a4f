#pragma once
// talvesk-batch as a whole: options, input, planning, output, exit status.

#include <span>

// Runs the program with the arguments after its name; returns the exit status
// (see ExitStatus in options.h).
int RunBatchCommand(std::span<char* const> args);
