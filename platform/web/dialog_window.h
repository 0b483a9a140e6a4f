// Internal to the web backend: one run of a CDialog as DOM elements, and the modal
// loop that hands the page's input to the message maps.
#pragma once

#include <vector>

#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/web/web_bridge.h"

class DialogWindow {
 public:
  // Builds the window from the template (not yet shown); an `owned` window is a modal
  // <dialog> over its owner.
  DialogWindow(CDialog& host, const DialogTemplate& dialog, bool owned);
  ~DialogWindow();  // the window's elements go
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  HWND WindowHandle() { return &self_; }
  HWND ControlHandle(std::size_t index) { return &controls_[index]; }
  HMENU Menu() { return &menu_; }

  // Shows the window with its controls' colours, the first tab stop focused when
  // `focusFirst`, and runs the modal loop until End. Returns End's result.
  int Run(bool focusFirst);
  void End(int result);

  // Sets the platform's default colours for a control of `kind` into `dc` and returns
  // the default brush.
  HBRUSH DefaultColours(CDC* dc, UINT kind);

 private:
  struct Colours {
    COLORREF text, background, fill;
    bool operator==(const Colours&) const = default;
  };
  // Asks the dialog's colour handler for each label and edit, and passes on what changed.
  void RefreshColours();
  void FocusFirstTabStop();

  CDialog& host_;
  const DialogTemplate& dialog_;
  HWND__ self_;
  std::vector<HWND__> controls_;  // one per template control; never resized
  HMENU__ menu_;
  std::vector<Colours> shown_;     // the colours each control has now
  HBRUSH__ brushes_[2];            // the default brushes of labels and edits
  bool ended_ = false;
  int result_ = 0;
};
