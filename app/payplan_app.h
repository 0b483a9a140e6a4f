// The application object: runs the calculator window as the program's one modal
// dialog and ends the program when it closes.
#pragma once

#include "core/custom_plan.h"
#include "platform/afxwin.h"

class CPayPlanApp : public CWinApp {
 public:
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()

 private:
  // The custom plan's memory: (0, 0) at start and kept for the whole run, as the
  // application object lives as long as the process.
  CustomPlanMemory m_customPlanMemory;
};
