// Message boxes: their owner and caption, the same on every platform; the box itself
// is the backend's (ShowMessageBox).
#include "platform/backend.h"
#include "platform/modal_runs.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(m_hWnd, text, caption ? caption : AfxGetAppName(), type);
}

int AfxMessageBox(const char* text, UINT type) {
  const ModalRun* run = ActiveModalRun();
  return ShowMessageBox(run ? run->window->GetSafeHwnd() : nullptr, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT id, UINT type) {
  CString text;
  text.LoadString(id);
  return AfxMessageBox(text, type);
}
