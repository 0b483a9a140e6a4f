// The part of CDialog that is the same on every platform: the stack of modal runs,
// the owner a run is given, letting go of the controls afterwards, the data
// exchange, and where the commands go that no handler of the dialog takes. The
// window and its modal loop are the backend's (ModalWindow).
#include "platform/dialog.h"

#include "platform/backend.h"
#include "platform/modal_runs.h"
#include "platform/resources.h"
#include "platform/winapp.h"

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  const CWnd* item = dx->m_pDlgWnd->GetDlgItem(id);
  if (!item) return;
  if (dx->m_bSaveAndValidate) {
    value = WindowText(item->GetSafeHwnd());
  } else if (WindowText(item->GetSafeHwnd()) != value) {
    // Rewriting an unchanged text would move the edit's caret and clear its undo.
    SetWindowTextUtf8(item->GetSafeHwnd(), value);
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  CDialog& dialog = *dx->m_pDlgWnd;
  if (control.GetSafeHwnd()) return;  // attached by an earlier exchange
  const CWnd* item = dialog.GetDlgItem(id);
  if (!item) return;
  control.Attach(item->GetSafeHwnd(), id);
  dialog.byId_[id] = &control;
}

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}
CDialog::~CDialog() = default;

int CDialog::DoModal() {
  const DialogTemplate* dialog = FindDialogTemplate(templateId_);
  if (!dialog) return -1;

  // The owner: the given parent, else the dialog running now, else the main window.
  const ModalRun* running = ActiveModalRun();
  CWnd* owner = parent_ ? parent_ : running ? running->window : nullptr;
  if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != this) owner = AfxGetApp()->m_pMainWnd;
  BeginModalRun({this, templateId_});
  window_ = OpenModalWindow(*this, *dialog, owner);
  const int result = window_->Run();
  // The objects that stood for the window and its controls let go of them before the
  // window goes (on Windows it has gone with its loop).
  ReleaseControls();
  window_.reset();
  EndModalRun();
  return result;
}

void CDialog::EndDialog(int result) {
  if (window_) window_->End(result);
}

CWnd* CDialog::GetDlgItem(int id) const {
  if (CWnd* attached = ControlForId(id)) return attached;
  // An object for a control the backend keeps by itself only when someone asks for one.
  const HWND item = window_ && id != IDC_STATIC ? window_->UnattachedControl(id) : nullptr;
  return item ? const_cast<CDialog&>(*this).AttachControl(item, id) : nullptr;
}

HBRUSH CDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  return window_ ? window_->DefaultColours(dc, control, kind) : nullptr;
}

void CDialog::ReleaseControls() {
  for (auto& [id, control] : byId_) control->Detach();
  byId_.clear();
  controls_.clear();
  Detach();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx{saveAndValidate, this};
  DoDataExchange(&dx);
  return TRUE;
}

CWnd* CDialog::AttachControl(HWND control, int id) {
  auto plain = std::make_unique<CWnd>();
  plain->Attach(control, id);
  if (id != IDC_STATIC) byId_.emplace(id, plain.get());
  controls_.push_back(std::move(plain));
  return controls_.back().get();
}

CWnd* CDialog::ControlForId(int id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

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
