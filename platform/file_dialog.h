// CFileDialog: the system's file chooser, run modally. The Win32 backend's (the
// common dialog); the other backends start no program that chooses files.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

class CFileDialog {
 public:
  // `openFileDialog`: a chooser of an existing file to open (the only kind
  // there is so far). `filter` as the framework writes it: pairs of a shown
  // name and its patterns, each part ended by '|', the list by a second '|'
  // ("工资表 (*.csv)|*.csv|所有文件 (*.*)|*.*||"). `flags` are OFN_ flags.
  explicit CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY, const char* filter = nullptr);

  // Runs the chooser: IDOK when the user chose a file, IDCANCEL when they
  // cancelled it (or the chooser could not open).
  int DoModal();
  // The chosen file's full path, in UTF-8.
  CString GetPathName() const { return path_; }

  CString m_title;  // the chooser's caption; empty: the system's own

 private:
  CString defaultExt_;
  CString fileName_;
  DWORD flags_;
  CString filter_;
  CString path_;
};
