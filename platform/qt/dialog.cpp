#include "platform/dialog.h"

#include <QLineEdit>
#include <QMenu>

#include "platform/qt/dialog_window.h"
#include "platform/qt/qt_bridge.h"
#include "platform/winapp.h"

namespace {
std::vector<CDialog*> modalDialogs;  // innermost last
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  const CWnd* item = dx->m_pDlgWnd->GetDlgItem(id);
  QWidget* widget = WidgetOf(item);
  if (!widget) return;
  if (dx->m_bSaveAndValidate) {
    value = FromQt(WidgetText(widget));
  } else {
    // Rewriting an unchanged text would reset the edit's cursor and undo history.
    const QString text = ToQt(value);
    if (WidgetText(widget) != text) SetWidgetText(widget, text);
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  CDialog& dialog = *dx->m_pDlgWnd;
  if (control.GetSafeHwnd()) return;  // attached by an earlier exchange
  CWnd* plain = dialog.ControlForId(id);
  if (!plain) return;
  control.Attach(plain->GetSafeHwnd(), id);
  dialog.byId_[id] = &control;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() = default;

CDialog* CDialog::ActiveModal() { return modalDialogs.empty() ? nullptr : modalDialogs.back(); }

int CDialog::DoModal() {
  const DialogTemplate* dialog = FindDialogTemplate(templateId_);
  if (!dialog) return -1;

  // The owner: the given parent, else the dialog running now, else the main window.
  CWnd* owner = parent_ ? parent_ : ActiveModal();
  if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != this) owner = AfxGetApp()->m_pMainWnd;
  window_ = std::make_unique<DialogWindow>(*this, *dialog, WidgetOf(owner));
  Attach(ToHwnd(window_.get()), 0);
  systemMenu_ = std::make_unique<CMenu>(ToHmenu(window_->systemMenu()));
  for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
    auto plain = std::make_unique<CWnd>();
    plain->Attach(ToHwnd(window_->controls()[i]), dialog->controls[i].id);
    if (dialog->controls[i].id != IDC_STATIC) byId_.emplace(dialog->controls[i].id, plain.get());
    controls_.push_back(std::move(plain));
  }

  modalDialogs.push_back(this);
  if (OnInitDialog()) window_->FocusFirstTabStop();
  window_->PlaceCentred();
  const int result = window_->exec();
  modalDialogs.pop_back();

  // The window goes; the objects that stood for its controls let go of them.
  for (auto& [id, control] : byId_) control->Detach();
  byId_.clear();
  controls_.clear();
  Detach();
  window_.reset();
  return result;
}

void CDialog::EndDialog(int result) {
  if (window_) window_->End(result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx{saveAndValidate, this};
  DoDataExchange(&dx);
  return TRUE;
}

CWnd* CDialog::ControlForId(int id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

CWnd* CDialog::GetDlgItem(int id) const { return ControlForId(id); }

HBRUSH CDialog::OnCtlColor(CDC* dc, CWnd*, UINT kind) {
  return window_ ? window_->DefaultColours(dc, kind) : nullptr;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }
void CDialog::DoDataExchange(CDataExchange*) {}

// A dialog's close ends in its Cancel command, as the dialog manager does.
void CDialog::OnClose() { SendMessage(WM_COMMAND, IDCANCEL); }

bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  using ThisClass = CDialog;
  static const MessageMapEntry<ThisClass> entries[] = {
      ON_COMMAND(IDOK, &CDialog::OnOK)
      ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
      {}};
  if (DispatchMessageMap(this, entries, message, wParam, lParam, result) ||
      CWnd::OnWndMsg(message, wParam, lParam, result))
    return true;
  // Commands that no window handles go on to the application object (ID_HELP).
  return message == WM_COMMAND && AfxGetApp() && AfxGetApp()->OnWndMsg(message, wParam, lParam, result);
}
