#pragma once
// The windowed planner's work on the lists it is given: planned one after
// another under one progress window; a list whose folder takes no new file
// saved where the user chooses in Save As; one box at the end that tells of
// every list and opens what was written.

#include <functional>
#include <string>
#include <vector>

#include "batch_window/closing_box.h"
#include "batch_window/list_planner.h"

// What work under the progress window tells it, and asks. Progress is of the
// whole work.
class WorkProgress : public RunControl {
 public:
  // The window's line of text.
  virtual void SetText(const std::string& text) = 0;

 protected:
  ~WorkProgress() = default;
};

// The box's commands.
enum class BoxCommand { Close, OpenPlans, OpenFolder };

// The windows the work needs: TalveskBatch.exe's are the system's
// (window_desk.h), a test's a script of its own.
class BatchDesk {
 public:
  // Runs `work`, which may take long, while a progress window shows how far it
  // has come (once it has run for a moment) and offers to cancel it; returns
  // once `work` has returned.
  virtual void RunWithProgress(const std::function<void(WorkProgress&)>& work) = 0;
  // Asks where the plans of `list` go, its folder taking no new file,
  // suggesting the file name `suggested`: the path chosen, empty when the user
  // chose none.
  virtual std::string AskWhereToSave(const std::string& list, const std::string& suggested) = 0;
  // Shows the box and returns the command the user chose (Close when the box
  // is closed otherwise).
  virtual BoxCommand ShowBox(const ClosingBox& box) = 0;
  // Opens the file with the program the system has for it.
  virtual void OpenFile(const std::string& path) = 0;
  // Opens the folder that holds the file, the file selected.
  virtual void ShowInFolder(const std::string& path) = 0;

 protected:
  ~BatchDesk() = default;
};

// Plans each of `lists` (paths, in UTF-8; one or more) with `planner`, then
// asks for the lists whose folder refused the plans where to save them and
// plans them there (again while the place chosen refuses them), unless the user
// cancelled; shows the box and does what it asks: 打开方案 opens every file
// written, 打开文件夹 the folder of each (the first file written there
// selected). A cancel ends the list being planned as the planner can (see
// RunControl) and plans no list after it. Returns the exit status: 0 when
// every list was planned, else 1.
int PlanLists(const std::vector<std::string>& lists, const ListPlanner& planner, BatchDesk& desk);
