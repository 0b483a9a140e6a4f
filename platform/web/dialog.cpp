#include "platform/dialog.h"

#include "platform/web/dialog_window.h"

// Here, where the backend's window is a complete type.
CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}
CDialog::~CDialog() = default;

int CDialog::RunModalWindow(const DialogTemplate& dialog, CWnd* owner) {
  window_ = std::make_unique<DialogWindow>(*this, dialog, owner != nullptr);
  Attach(window_->WindowHandle(), 0);
  systemMenu_ = std::make_unique<CMenu>(window_->Menu());
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    AttachControl(window_->ControlHandle(i), dialog.controls[i].id);
  }

  const int result = window_->Run(OnInitDialog());

  // The window goes; the objects that stood for its controls let go of them first.
  ReleaseControls();
  window_.reset();
  return result;
}

void CDialog::EndDialog(int result) {
  if (window_) window_->End(result);
}

CWnd* CDialog::GetDlgItem(int id) const { return ControlForId(id); }

HBRUSH CDialog::OnCtlColor(CDC* dc, CWnd*, UINT kind) {
  return window_ ? window_->DefaultColours(dc, kind) : nullptr;
}
