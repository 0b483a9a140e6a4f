#pragma once
// The windows of TalveskBatch.exe, the system's own: the progress window, the
// Save As chooser, the task dialog it ends with, and Explorer's ways to open
// what it wrote.

#include "batch_window/batch_flow.h"

class WindowDesk final : public BatchDesk {
 public:
  void RunWithProgress(const std::function<void(WorkProgress&)>& work) override;
  std::string AskWhereToSave(const std::string& list, const std::string& suggested) override;
  BoxCommand ShowBox(const ClosingBox& box) override;
  void OpenFile(const std::string& path) override;
  void ShowInFolder(const std::string& path) override;
};
