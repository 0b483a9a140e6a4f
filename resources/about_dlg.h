// The About box: the program's icon, name and version over an OK button.
#pragma once

#include "resources/resource.h"
#include "platform/afxwin.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
};
