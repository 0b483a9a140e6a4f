// What a backend that builds and draws its windows itself has nothing of its own for:
// the colours are records, a message goes straight to the message maps, the strings
// are the program's tables, and there is no help engine.
#include "platform/drawn_backend.h"

#include <utility>

#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/winapp.h"

int DrawnDialogWindow::Run() {
  host_.Attach(WindowHandle(), 0);
  host_.systemMenu_ = std::make_unique<CMenu>(SystemMenuHandle());
  for (std::size_t i = 0; i < dialog_.controls.size(); ++i)
    host_.AttachControl(ControlHandle(i), dialog_.controls[i].id);
  return RunShown(host_.OnInitDialog());
}

HBRUSH DrawnDialogWindow::DefaultColours(CDC* dc, CWnd*, UINT kind) {
  const Colours platform = PlatformColours(kind);
  HBRUSH__& brush = brushes_[kind == CTLCOLOR_EDIT];
  brush.color = platform.fill;
  dc->SetTextColor(platform.text);
  dc->SetBkColor(platform.fill);
  return &brush;
}

ControlColours DrawnDialogWindow::ColoursOfControl(std::size_t index) {
  const ControlTemplate& control = dialog_.controls[index];
  const UINT kind = control.kind == ControlKind::Edit ? CTLCOLOR_EDIT : CTLCOLOR_STATIC;
  CWnd* object = control.id != IDC_STATIC ? host_.ControlForId(control.id) : nullptr;
  if (!object) object = host_.controls_[index].get();
  HDC__ colours;
  CDC dc(&colours);
  const HBRUSH fallback = DefaultColours(&dc, object, kind);
  const HBRUSH brush = host_.OnCtlColor(&dc, object, kind);
  return ControlColours{dc.GetTextColor(), dc.GetBkColor(), (brush ? brush : fallback)->color};
}

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_hDC->text, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_hDC->background, color); }
COLORREF CDC::GetTextColor() const { return m_hDC->text; }
COLORREF CDC::GetBkColor() const { return m_hDC->background; }

// The menu the backend made with the window.
CMenu* CWnd::GetSystemMenu(BOOL) { return systemMenu_.get(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  OnWndMsg(message, wParam, lParam, &result);
  return result;
}

// The size the program's icons are drawn at: 32 pixels, the desktops' usual icon size.
int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringResource(id);
  *this = text ? text : "";
  return text != nullptr;
}

BOOL WinHelpA(CWnd*, const char*, UINT, DWORD) { return FALSE; }

std::string WithLineFeeds(const char* text) {
  std::string lines;
  for (const char* c = text ? text : ""; *c; ++c) {
    if (*c != '\r' && *c != '\n') {
      lines += *c;
      continue;
    }
    // A CR LF or LF CR pair is one break, as is a lone CR or LF.
    const char partner = *c == '\r' ? '\n' : '\r';
    if (c[1] == partner) ++c;
    lines += '\n';
  }
  return lines;
}

std::optional<RgbImage> IconPicture(UINT id) {
  const IconResource* resource = FindIconResource(id);
  std::string error;
  return resource ? ParseXpm(resource->rows, &error) : std::nullopt;
}
