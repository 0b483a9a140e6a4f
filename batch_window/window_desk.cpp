#include "batch_window/window_desk.h"

#include "platform/file_dialog.h"
#include "platform/progress_window.h"
#include "platform/shell_open.h"
#include "platform/task_dialog.h"
#include "texts/batch_window_texts.h"

namespace {

// The work's side of the progress window.
class ReportedProgress final : public WorkProgress {
 public:
  explicit ReportedProgress(ProgressReport& report) : report_(report) {}
  void Progress(double fraction) override { report_.SetFraction(fraction); }
  bool Cancelled() const override { return report_.Cancelled(); }
  void SetText(const std::string& text) override { report_.SetText(text); }

 private:
  ProgressReport& report_;
};

// The box's buttons, by the command each gives. 关闭 is the box's cancel, so
// that Esc and the close box choose it too (Wine's task dialog answers Esc
// only through a button of that number).
struct BoxButton {
  BoxCommand command;
  int id;
  const char* caption;
  bool opens;  // offered only when something was written
};
constexpr BoxButton kBoxButtons[] = {
    {BoxCommand::OpenPlans, 100, kOpenPlans, true},
    {BoxCommand::OpenFolder, 101, kOpenFolder, true},
    {BoxCommand::Close, IDCANCEL, kCloseBox, false},
};

}  // namespace

void WindowDesk::RunWithProgress(const std::function<void(WorkProgress&)>& work) {
  const ProgressTexts texts{kBatchWindowTitle, kCancel, kCancelling};
  RunWithProgressWindow(texts, [&work](ProgressReport& report) {
    ReportedProgress progress(report);
    work(progress);
  });
}

std::string WindowDesk::AskWhereToSave(const std::string&, const std::string& suggested) {
  CFileDialog chooser(FALSE, kPlansDefaultExtension, suggested.c_str(),
                      OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, kPlansFilter);
  chooser.m_title = kSaveElsewhereTitle;
  return chooser.DoModal() == IDOK ? chooser.GetPathName().str() : std::string();
}

BoxCommand WindowDesk::ShowBox(const ClosingBox& box) {
  CTaskDialog dialog(box.content.c_str(), box.mainLine.c_str(), kBatchWindowTitle);
  for (const BoxButton& button : kBoxButtons)
    if (!button.opens || !box.plans.empty()) dialog.AddCommandControl(button.id, button.caption);
  dialog.SetDefaultCommandControl(kBoxButtons[box.plans.empty() ? 2 : 0].id);
  if (!box.details.empty()) dialog.SetExpansionArea(box.details.c_str(), kShowMessages, kHideMessages);
  dialog.SetMainIcon(box.warning ? MB_ICONEXCLAMATION : MB_ICONINFORMATION);
  const int chosen = dialog.DoModal();
  for (const BoxButton& button : kBoxButtons)
    if (button.id == chosen) return button.command;
  return BoxCommand::Close;
}

void WindowDesk::OpenFile(const std::string& path) { OpenWithShell(path.c_str()); }

void WindowDesk::ShowInFolder(const std::string& path) { ::ShowInFolder(path.c_str()); }
