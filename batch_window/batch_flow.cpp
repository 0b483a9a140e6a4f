/*
 * Plans a set of lists and tells of them all at the end. Each list has one ListResult, which the
 * planning passes fill and the closing box is made from. A first pass plans every list beside
 * itself; those whose folder refused the file are then planned again, one at a time, where the
 * user chooses. The planner and the desk are handed in, so the flow itself opens no window and
 * writes no file.
 */
#include "batch_window/batch_flow.h"

#include <set>

#include "batch_window/plan_file.h"
#include "texts/batch_window_texts.h"

namespace {

// The list's part of the whole work's progress: list `index` of `count`.
class ListControl final : public RunControl {
 public:
  ListControl(WorkProgress& whole, std::size_t index, std::size_t count)
      : whole_(whole), index_(index), count_(count) {}
  void Progress(double fraction) override {
    // Half of the second list of four gives (1 + 0.5) / 4 = 0.375. A negative fraction is passed
    // on as -1, since scaling would turn it into an ordinary position for a later list.
    whole_.Progress(fraction < 0 ? -1 : (double(index_) + fraction) / double(count_));
  }
  bool Cancelled() const override { return whole_.Cancelled(); }

 private:
  WorkProgress& whole_;
  std::size_t index_, count_;
};

std::string PlanningLine(const std::string& list, std::size_t index, std::size_t count) {
  std::string line = kPlanningBefore + std::string(FileNameOf(list));
  if (count > 1)
    line += kListOfBefore + std::to_string(index + 1) + kListOfMiddle + std::to_string(count) + kListOfAfter;
  return line;
}

// Plans the lists of `results` with the indexes `which` in turn, each into
// `plans` (empty: beside it), under one progress window.
void PlanUnderProgress(std::vector<ListResult>& results, const std::vector<std::size_t>& which,
                       const std::string& plans, const ListPlanner& planner, BatchDesk& desk) {
  // The work captures by reference and its outcomes are read straight afterwards, so it must be
  // over when RunWithProgress returns.
  desk.RunWithProgress([&](WorkProgress& progress) {
    for (std::size_t i = 0; i < which.size(); ++i) {
      ListResult& result = results[which[i]];
      // The lists left after a cancel are marked without calling the planner, so that each one
      // still has an outcome.
      if (progress.Cancelled()) {
        result.outcome = {ListEnd::Cancelled, {}, {}, {}};
        continue;
      }
      progress.SetText(PlanningLine(result.list, i, which.size()));
      // Counts within `which`, not `results`: a list planned again alone runs from 0 to 1.
      ListControl control(progress, i, which.size());
      result.outcome = planner({result.list, plans}, control);
    }
  });
}

bool AnyCancelled(const std::vector<ListResult>& results) {
  for (const ListResult& result : results)
    if (result.outcome.end == ListEnd::Cancelled) return true;
  return false;
}

void Open(BoxCommand command, const ClosingBox& box, BatchDesk& desk) {
  std::set<std::string> folders;
  for (const std::string& plans : box.plans) {
    // insert gives true only for a folder not yet seen, so three plans in two folders show two,
    // each at its first plan.
    if (command == BoxCommand::OpenPlans) desk.OpenFile(plans);
    else if (command == BoxCommand::OpenFolder && folders.insert(FolderOf(plans)).second) desk.ShowInFolder(plans);
  }
}

}  // namespace

int PlanLists(const std::vector<std::string>& lists, const ListPlanner& planner, BatchDesk& desk) {
  std::vector<ListResult> results;
  std::vector<std::size_t> all;
  for (const std::string& list : lists) {
    all.push_back(results.size());
    results.push_back({list, {}});
  }
  PlanUnderProgress(results, all, "", planner, desk);

  // Once all are done, so that the chooser never interrupts the others.
  for (std::size_t i = 0; i < results.size() && !AnyCancelled(results); ++i) {
    // The chosen place may be refused too, so the question is repeated until the outcome changes.
    // An empty answer leaves this list refused and goes on to the next.
    while (results[i].outcome.end == ListEnd::FolderRefused) {
      const std::string suggested(FileNameOf(PlanFileName(results[i].list, 1, kPlanFileExtension)));
      const std::string chosen = desk.AskWhereToSave(results[i].list, suggested);
      if (chosen.empty()) break;
      PlanUnderProgress(results, {i}, chosen, planner, desk);
    }
  }

  // Made after the second attempts, so that it tells of the final outcomes.
  const ClosingBox box = ClosingBoxFor(results);
  Open(desk.ShowBox(box), box, desk);
  return box.warning ? 1 : 0;
}
