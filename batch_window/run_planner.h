#pragma once
// The list planner of TalveskBatch.exe: the batch run itself on each list
// (beside_run.h), told as list_planner.h tells it.

#include "batch_window/list_planner.h"

// Plans `request` as PlanBeside or PlanInto does, telling `control` how much
// of the list has been read and stopping as soon as it is cancelled (between
// pieces of the list): a cancelled run has written nothing, and a file the
// user chose stays as it was. A run that wrote nothing into a folder that
// refuses new files ends FolderRefused.
ListOutcome PlanWithRun(const PlanRequest& request, RunControl& control);
