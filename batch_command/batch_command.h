#pragma once
// talvesk-batch as a whole: options, input, planning, output, exit status.

#include <cstdio>
#include <span>
#include <string>

#include "system/output_file.h"

// For a caller whose plans must never replace a file (the windowed planner):
// the complete plans take the first free one of `names` (the first being the
// file the arguments' -o or --xlsx names), claimed in one step, and
// `written` tells which.
struct NewPlansFile {
  OutputFile::NewNames names;
  std::string written;
};

// Runs the program with the arguments after its name; returns the exit status
// (see ExitStatus in options.h). Its messages and the run's summary go to
// `messages` (standard error for the command; the windowed program shows them).
// Everything it opens is closed again, whichever way it ends.
int RunBatchCommand(std::span<char* const> args, std::FILE* messages = stderr, NewPlansFile* newFile = nullptr);
