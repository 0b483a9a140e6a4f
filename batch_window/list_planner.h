#pragma once
// One staff list planned for the windowed planner: what it asks of a run, and
// what it is told. TalveskBatch.exe's is the batch run itself (run_planner.h);
// a test's may be a script of its own.

#include <functional>
#include <string>

// What a run on one list tells while it works, and asks.
class RunControl {
 public:
  // How much of the list is done, 0 to 1; negative while the run cannot tell.
  virtual void Progress(double fraction) = 0;
  // Whether the user cancelled: a run that sees it ends having written
  // nothing and left nothing behind.
  virtual bool Cancelled() const = 0;

 protected:
  ~RunControl() = default;
};

struct PlanRequest {
  std::string list;   // the list's path, in UTF-8
  std::string plans;  // the file the user chose for the plans (replaced if it exists); empty: a new one beside the list
};

enum class ListEnd {
  Planned,        // the plans are in planFile
  NotPlanned,     // the list (or the output) had faults: nothing written
  Locked,         // another program holds the list open: nothing read
  FolderRefused,  // the plans' folder takes no new file (no permission, read-only): nothing written
  Cancelled,      // the user cancelled: nothing written, nothing left behind
};

struct ListOutcome {
  ListEnd end = ListEnd::NotPlanned;
  std::string planFile;  // Planned: the file written
  std::string reason;    // NotPlanned: the first thing wrong, a line; FolderRefused: the folder
  std::string messages;  // the run's messages and summary, a line each, as a box shows them
};

// Plans one list. Cannot fail: every problem is in the outcome.
using ListPlanner = std::function<ListOutcome(const PlanRequest& request, RunControl& control)>;
