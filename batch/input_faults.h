#pragma once
// The spreadsheet files' faults (which the libraries below tell as what they
// are, never in words) as the planner's problems, each a message of the
// catalogue with its parameters.

#include "batch/batch_result.h"
#include "spreadsheet/compound_file.h"
#include "spreadsheet/workbook_reader.h"

// A workbook that cannot be read, for `problem` (which has a fault).
BatchProblem WorkbookRefusal(const WorkbookProblem& problem);

// A compound file refused, as what its directory says it is: an .xls, a
// workbook behind a password, or (Unknown) either.
BatchProblem CompoundFileRefusal(CompoundFileKind kind);
