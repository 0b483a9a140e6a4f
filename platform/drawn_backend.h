// Internal to the backends that build a dialog's window and controls themselves from
// its template and draw them (Qt's widgets, the page's elements), where on Windows the
// system's dialog manager builds them from the executable's resources: the part of
// such a backend that is the same on each. With it drawn_backend.cpp defines the
// members backend.h marks (drawn). Never part of the Win32 backend, whose handles are
// the system's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/xpm_image.h"

// A brush: the colour it fills with.
struct HBRUSH__ {
  COLORREF color = 0;
};
// What a window paints on while it paints, where the backend has such a surface.
struct PaintSurface;
// A device context: the colours a control is drawn with and, during a paint, the
// surface (nullptr when there is none).
struct HDC__ {
  COLORREF text = 0;
  COLORREF background = 0;
  PaintSurface* surface = nullptr;
};

// The colours a label or an edit is drawn with.
struct ControlColours {
  COLORREF text = 0;
  COLORREF background = 0;  // behind the characters
  COLORREF fill = 0;        // the rest of the control
  bool operator==(const ControlColours&) const = default;
};

// A dialog's window that the backend builds whole, every control with it, before the
// dialog starts; the backend's DialogWindow derives from it.
class DrawnDialogWindow : public ModalWindow {
 public:
  // The dialog and a plain object for each control stand for the built window, then
  // OnInitDialog runs and RunShown shows the window.
  int Run() final;
  // Every control has its object from the start.
  HWND UnattachedControl(int) final { return nullptr; }
  // The platform's colours (PlatformColours) into `dc`, and a brush of the fill.
  HBRUSH DefaultColours(CDC* dc, CWnd* control, UINT kind) final;

 protected:
  DrawnDialogWindow(CDialog& host, const DialogTemplate& dialog) : host_(host), dialog_(dialog) {}

  // What control `index` (a label or an edit, in template order) is drawn with: the
  // platform's colours for its kind as the dialog's OnCtlColor leaves them, given the
  // object that stands for the control (the one DDX_Control attached, else the
  // dialog's plain one).
  ControlColours ColoursOfControl(std::size_t index);

  // The handles of the window, its system menu and control `index` (template order).
  virtual HWND WindowHandle() = 0;
  virtual HMENU SystemMenuHandle() = 0;
  virtual HWND ControlHandle(std::size_t index) = 0;
  // The platform's own colours for a control of `kind`: its text (on the fill behind
  // its characters too) and its fill.
  struct Colours {
    COLORREF text;
    COLORREF fill;
  };
  virtual Colours PlatformColours(UINT kind) const = 0;
  // Once OnInitDialog has run: shows the window, centred as ModalWindow::Run says, the
  // first tab stop focused when `focusFirst`, and runs the modal loop until End.
  // Returns End's result.
  virtual int RunShown(bool focusFirst) = 0;

  CDialog& host_;
  const DialogTemplate& dialog_;

 private:
  HBRUSH__ brushes_[2];  // the default brushes of labels and edits
};

// `text` with each of CR, LF, CR LF and LF CR as one LF, for a message box that breaks
// lines at LF only.
std::string WithLineFeeds(const char* text);

// The picture of the program's icon `id`; nothing when there is no such icon or its
// rows are no XPM image.
std::optional<RgbImage> IconPicture(UINT id);
