// The About box: the program's icon, name and version over an OK button, opened
// from the calculator window's system menu.
#pragma once

#include "platform/afxwin.h"
#include "resources/resource.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};
