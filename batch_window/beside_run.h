#pragma once
// A staff list planned into a new file beside it, or into a file the user
// chose, by the batch run itself, as the windowed planner does for each list
// it is given.

#include <string>
#include <string_view>

#include "batch/batch_result.h"
#include "plans/file_run.h"

struct BesideRun {
  std::string planFile;     // the plans' file (see plan_file.h), when they were written; else empty
  BatchResult result;       // the run's, its problems and summary among it
  bool listLocked = false;  // another program holds the list open: nothing was read
};

// Plans `list` (a path, in UTF-8) as `talvesk-batch LIST --xlsx PLANS` would
// (`-o PLANS` for any `extension` but ".xlsx"), PLANS the first of the names
// PlanFileName gives that is free when the plans are complete: they take it
// in one step, so that a run that fails, is stopped or is killed has taken no
// name, and a file that appears meanwhile is never replaced. The plans are
// written only when every row was good. `watch`, when given, hears how far
// the list has been read and may stop the run (file_run.h). Everything it
// opens is closed again, whichever way it ends. Cannot fail: every problem is
// in the result.
BesideRun PlanBeside(const std::string& list, std::string_view extension, ReadWatch* watch = nullptr);

// Plans `list` into `plans`, a file the user chose (an existing one is
// replaced: the chooser asked), as `talvesk-batch LIST --xlsx PLANS` would
// (`-o PLANS` unless PLANS ends in ".xlsx", in any case): written beside it
// and put in its place once complete, so that a run that fails or is stopped
// leaves the file as it was. Cannot fail, as PlanBeside.
BesideRun PlanInto(const std::string& list, const std::string& plans, ReadWatch* watch = nullptr);
