#pragma once
// An independent model of the planner's reading of amount cells, for the
// tests and the fuzz target (no GoogleTest here): the accepted cells as one
// regular expression over their UTF-8 bytes, written from the rule in
// batch/cell_amount.h and sharing no code with batch/, and the value as the
// window reads the figure found in the cell, written plainly.

#include <string_view>

// Whether ReadCellAmount must accept `cell`, and then the value it must give.
bool ReferenceCellAmount(std::string_view cell, double& value);
