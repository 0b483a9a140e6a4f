// talvesk-batch: the best split of salary and year-end bonus for every
// employee of a staff list, with the figures the calculator window shows.
#include <span>

#include "batch/batch_command.h"

int main(int argc, char** argv) { return RunBatchCommand(std::span<char* const>(argv + 1, argv + argc)); }
