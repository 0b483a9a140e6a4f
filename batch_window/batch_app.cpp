#include "batch_window/batch_app.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "batch_window/batch_flow.h"
#include "batch_window/run_planner.h"
#include "batch_window/window_desk.h"
#include "platform/file_dialog.h"
#include "system/program_arguments.h"
#include "texts/batch_window_texts.h"

// The one application object, started by the platform.
CBatchApp theApp;

CBatchApp::CBatchApp() : CWinApp(kBatchWindowTitle) {}

BOOL CBatchApp::InitInstance() {
  // The program takes no options: every argument is a list.
  std::vector<std::string> lists = ProgramArguments(__argc, __argv);
  if (lists.empty()) {
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, kListFilter);
    chooser.m_title = kChooseListTitle;
    if (chooser.DoModal() != IDOK) return FALSE;
    lists.push_back(chooser.GetPathName().str());
  }
  WindowDesk desk;
  exitStatus_ = PlanLists(lists, &PlanWithRun, desk);
  // Every list is told of: end the program rather than run a message loop.
  return FALSE;
}
