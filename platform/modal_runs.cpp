#include "platform/modal_runs.h"

#include <vector>

namespace {
std::vector<ModalRun> runs;  // one thread: a run ends before the one around it
}

void BeginModalRun(ModalRun run) { runs.push_back(run); }

void EndModalRun() { runs.pop_back(); }

const ModalRun* ActiveModalRun() { return runs.empty() ? nullptr : &runs.back(); }
