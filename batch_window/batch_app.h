#pragma once
// TalveskBatch: the batch planner for a person at a Windows desktop, without a
// console. Given staff lists (dropped onto the program or its shortcut, or
// chosen in Explorer's menu of a list, they arrive as its arguments) it plans
// them into new files beside them; given none, it asks for one with the
// system's file chooser. One box tells of every list. The exit status is 1
// when a list was not planned.

#include "platform/winapp.h"

class CBatchApp : public CWinApp {
 public:
  CBatchApp();
  BOOL InitInstance() override;
  int ExitInstance() override { return exitStatus_; }

 private:
  int exitStatus_ = 0;
};
