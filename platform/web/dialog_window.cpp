#include "platform/web/dialog_window.h"

#include "platform/control_names.h"
#include "platform/dialog.h"
#include "platform/web/dom.h"

namespace {

// The template's kinds as the DOM side numbers them.
int DomKind(ControlKind kind) { return static_cast<int>(kind); }
static_assert(static_cast<int>(ControlKind::Text) == 0 && static_cast<int>(ControlKind::DefPushButton) == 5,
              "dialog_dom.js numbers the kinds in the order of ControlKind");

}  // namespace

std::unique_ptr<ModalWindow> OpenModalWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, CWnd* owner) {
  return std::make_unique<DialogWindow>(dialog, dialogTemplate, owner != nullptr);
}

DialogWindow::DialogWindow(CDialog& host, const DialogTemplate& dialog, bool owned)
    : DrawnDialogWindow(host, dialog), controls_(dialog.controls.size()), shown_(dialog.controls.size()) {
  // Two CSS pixels a dialog unit at the calculator's 12 points: the base units are
  // half the font's size across and its size down, as the desktops' 8 x 16.
  const int font = FontPixels(dialog.fontPointSize);
  const int width = dialog.cx * (font / 2) / 4, height = dialog.cy * font / 8;
  const int number = DomCreateWindow(dialog.caption, dialog.id, dialog.cx, dialog.cy,
                                     FontFamiliesFor(dialog.fontName).c_str(), font, owned);
  self_ = HWND__{number, -1, width, height};
  menu_ = HMENU__{number};
  // The platform's window menu: a page's window does not move, so only 关闭.
  DomAppendMenu(number, false, SC_CLOSE, "关闭\tAlt+F4");

  const std::vector<ControlName> names = NameControls(dialog.controls);
  for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
    const ControlTemplate& control = dialog.controls[i];
    controls_[i] = HWND__{number, int(i)};
    // The page's style draws every control in the platform's default colours.
    const Colours platform = PlatformColours(control.kind == ControlKind::Edit ? CTLCOLOR_EDIT : CTLCOLOR_STATIC);
    shown_[i] = ControlColours{platform.text, platform.fill, platform.fill};
    DomAddControl(number, DomKind(control.kind), control.id, control.text, control.x, control.y, control.cx,
                  control.cy, control.style, names[i].name.c_str());
    if (control.kind == ControlKind::Icon)
      if (const HICON icon = LoadIconResource(control.icon))
        DomSetIcon(number, int(i), icon->rgba.data(), icon->width, icon->height);
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].rowLabel != kNoControl) DomTieLabel(number, int(names[i].rowLabel), int(i));
}

DialogWindow::~DialogWindow() { DomDestroyWindow(self_.window); }

int DialogWindow::RunShown(bool focusFirst) {
  RefreshColours();
  DomShowWindow(self_.window);
  if (focusFirst) FocusFirstTabStop();
  DomUpdated();
  while (!ended_) {
    const DomEvent event = WaitForDomEvent();
    // Input for another window: one that an owned window has made modal, or one gone.
    if (event.window != self_.window) continue;
    host_.SendMessage(event.kind == kDomSysCommand ? WM_SYSCOMMAND : WM_COMMAND, WPARAM(event.id));
    // A window that has ended shows no outcome: the page learns of its end instead.
    if (ended_) break;
    RefreshColours();
    DomUpdated();
  }
  return result_;
}

void DialogWindow::End(int result) {
  ended_ = true;
  result_ = result;
}

void DialogWindow::FocusFirstTabStop() {
  for (std::size_t i = 0; i < dialog_.controls.size(); ++i) {
    const unsigned style = dialog_.controls[i].style;
    if ((style & kTabStop) && (style & kVisible)) {
      DomFocusControl(self_.window, int(i));
      return;
    }
  }
}

DrawnDialogWindow::Colours DialogWindow::PlatformColours(UINT kind) const {
  return {kDefaultText, kind == CTLCOLOR_EDIT ? kDefaultEditBase : kDefaultFace};
}

void DialogWindow::RefreshColours() {
  for (std::size_t i = 0; i < dialog_.controls.size(); ++i) {
    const ControlKind kind = dialog_.controls[i].kind;
    if (kind != ControlKind::Text && kind != ControlKind::Edit) continue;
    const ControlColours now = ColoursOfControl(i);
    if (shown_[i] == now) continue;
    shown_[i] = now;
    DomSetColours(self_.window, int(i), now.text, now.background, now.fill);
  }
}
