// CTaskDialog: the system's task dialog (the common controls' TaskDialogIndirect):
// the program's caption, a main line, the details under it, more behind a
// control that shows them, and buttons of the program's own. The Win32
// backend's; the other backends define none (nothing built for them asks so).
#pragma once

#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

class CTaskDialog {
 public:
  // The texts in UTF-8; a null one shows nothing. Each of CR, LF and CR LF in
  // them is one line break.
  CTaskDialog(const char* content, const char* mainInstruction, const char* title);

  // A push button with `caption`, after those added before it; choosing it
  // closes the dialog and DoModal returns `id`. A button with the id IDCANCEL
  // is the one that Esc and the close box choose too.
  void AddCommandControl(int id, const char* caption);
  // The button that has the focus and that Enter chooses; the first one unless set.
  void SetDefaultCommandControl(int id) { defaultId_ = id; }
  // Text shown under the details once the user asks for it with the control
  // captioned `show` (`hide` once shown); none unless set.
  void SetExpansionArea(const char* text, const char* show, const char* hide);
  // The icon before the main line: MB_ICONINFORMATION or MB_ICONEXCLAMATION;
  // none unless set.
  void SetMainIcon(UINT icon) { icon_ = icon; }

  // Shows the dialog over the active window of this thread, if there is one,
  // until a button is chosen: returns its id, or IDCANCEL when the dialog was
  // closed with Esc or its close box. Where the system has no task dialog, a
  // message box with the same texts and an OK button shows, and IDCANCEL
  // returns once it is closed.
  int DoModal();

 private:
  struct Command {
    int id;
    CString caption;
  };
  CString content_, mainInstruction_, title_;
  CString expanded_, show_, hide_;
  std::vector<Command> commands_;
  int defaultId_ = 0;
  UINT icon_ = 0;
};
