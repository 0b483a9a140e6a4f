#pragma once
// What the windowed planner says about a list it planned, in Chinese: the
// clerk's language, whatever the system's.

#include <string>
#include <string_view>

#include "batch_window/beside_run.h"

// The most of a run's problems that a message shows; the run's summary is
// shown whole after them.
inline constexpr std::size_t kShownProblems = 20;

// The message for `run` of `list`: first what was done ("方案已写入" and the plans'
// file name, or "没有写入任何文件。", or that another program holds the list),
// then, after an empty line, BesideMessages of its result.
std::string BesideReport(std::string_view list, const BesideRun& run);

// The run's problems in the command's words (at most kShownProblems, with a
// line saying how many more there are) and its summary, a line each as a box
// shows them; empty for none.
std::string BesideMessages(const BatchResult& result);

// The first thing wrong, in the same words: the run's first problem (a bad
// cell, a file that cannot be read or written), else its summary's last line;
// empty for neither.
std::string FirstProblem(const BatchResult& result);
