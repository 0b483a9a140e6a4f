// Internal to the web backend: one run of a CDialog as DOM elements, and the modal
// loop that hands the page's input to the message maps.
#pragma once

#include <vector>

#include "platform/drawn_backend.h"
#include "platform/resources.h"
#include "platform/web/web_bridge.h"

class DialogWindow : public DrawnDialogWindow {
 public:
  // Builds the window from the template (not yet shown); an `owned` window is a modal
  // <dialog> over its owner.
  DialogWindow(CDialog& host, const DialogTemplate& dialog, bool owned);
  ~DialogWindow() override;  // the window's elements go
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  void End(int result) override;

 private:
  HWND WindowHandle() override { return &self_; }
  HMENU SystemMenuHandle() override { return &menu_; }
  HWND ControlHandle(std::size_t index) override { return &controls_[index]; }
  // Dark text on the window's face, an edit's on white, as the page's style draws them.
  Colours PlatformColours(UINT kind) const override;
  // Shows the window with its controls' colours and runs the modal loop, which hands
  // the page's input to the message maps.
  int RunShown(bool focusFirst) override;

  // Asks the dialog's colour handler for each label and edit, and passes on what changed.
  void RefreshColours();
  void FocusFirstTabStop();

  HWND__ self_;
  std::vector<HWND__> controls_;  // one per template control; never resized
  HMENU__ menu_;
  std::vector<ControlColours> shown_;  // the colours each control has now
  bool ended_ = false;
  int result_ = 0;
};
