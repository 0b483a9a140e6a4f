// The application object: runs the calculator window as the program's one modal
// dialog and ends the program when it closes.
#pragma once

#include "platform/afxwin.h"

class CPayPlanApp : public CWinApp {
 public:
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};
