#pragma once
// TalveskBatch: the batch planner for a person at a Windows desktop, without a
// console. Given staff lists (dropped onto the program or its shortcut, they
// arrive as its arguments) it plans each into a new file beside it; given none,
// it asks for one with the system's file chooser. Each list's outcome is told
// in a message box.

#include "platform/winapp.h"

class CBatchApp : public CWinApp {
 public:
  CBatchApp();
  BOOL InitInstance() override;
};
