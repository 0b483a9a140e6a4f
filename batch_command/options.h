#pragma once
// The command line of talvesk-batch and its help text.

#include <span>
#include <string>

#include "batch/batch_result.h"
#include "spreadsheet/text_decoder.h"

struct Options {
  std::string input;   // empty: standard input
  bool inputNamed = false;  // an input was given, "-" for standard input among them
  std::string output;  // empty: standard output
  std::string xlsx;    // a workbook instead of CSV
  Encoding encoding = Encoding::Detect;
  std::string sheet;  // a workbook's sheet by its name; empty: the first that holds a list
  bool keepGoing = false;
  bool safeCsv = false;  // pass-through cells that a spreadsheet would run as formulas made text
  bool help = false;
};

// Reads the arguments after the program's name. False with `problem` set
// (one of the messages within SeeHelp) for bad usage (an unknown option, a missing or empty value, two inputs, an
// output option given twice, both -o and --xlsx).
bool ParseOptions(std::span<char* const> args, Options& options, BatchProblem& problem);

// What --help prints in `language`: usage, options, the input and result
// columns (from the planner's own tables), the accepted amounts and the exit
// statuses.
std::string HelpText(Language language);
