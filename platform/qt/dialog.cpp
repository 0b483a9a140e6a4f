#include "platform/dialog.h"

#include <QMenu>

#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_bridge.h"

// Here, where the backend's window is a complete type.
CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}
CDialog::~CDialog() = default;

int CDialog::RunModalWindow(const DialogTemplate& dialog, CWnd* owner) {
  window_ = std::make_unique<DialogWindow>(*this, dialog, WidgetOf(owner));
  Attach(ToHwnd(window_.get()), 0);
  systemMenu_ = std::make_unique<CMenu>(ToHmenu(window_->systemMenu()));
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    AttachControl(ToHwnd(window_->controls()[i]), dialog.controls[i].id);
  }

  if (OnInitDialog()) window_->FocusFirstTabStop();
  window_->PlaceCentred();
  const int result = window_->exec();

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
