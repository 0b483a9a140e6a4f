// Internal to the platform: the modal dialogs running now, the innermost last. The
// help route and message boxes ask it for their window; dialogs add their runs.
#pragma once

#include "platform/win_types.h"

class CWnd;

struct ModalRun {
  CWnd* window;     // the dialog
  UINT templateId;  // the template it was built from
};

void BeginModalRun(ModalRun run);
void EndModalRun();  // ends the innermost
// The innermost run, or nullptr when no modal dialog runs.
const ModalRun* ActiveModalRun();
