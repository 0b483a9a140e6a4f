// CFileDialog: the system's file chooser, run modally, to open a file or to
// save one. The Win32 backend's (the common dialog); the other backends start
// no program that chooses files.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

class CFileDialog {
 public:
  // `openFileDialog`: TRUE for a chooser of an existing file to open, FALSE
  // for Save As (with OFN_OVERWRITEPROMPT among `flags`, a file chosen that
  // exists is confirmed first). `defaultExt` (no point) is added to a name
  // typed without one; `fileName` is the name suggested. `filter` as the
  // framework writes it: pairs of a shown name and its patterns, each part
  // ended by '|', the list by a second '|' ("工资表 (*.csv)|*.csv|所有文件
  // (*.*)|*.*||"). `flags` are OFN_ flags.
  explicit CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY, const char* filter = nullptr);

  // Runs the chooser: IDOK when the user chose a file, IDCANCEL when they
  // cancelled it (or the chooser could not open).
  int DoModal();
  // The chosen file's full path, in UTF-8.
  CString GetPathName() const { return path_; }

  CString m_title;  // the chooser's caption; empty: the system's own
  // The folder the chooser opens in; empty: the user's Documents. Given the
  // same one each time, Windows (7 and later) opens instead the folder the
  // user last chose a file in with this program, which it remembers for each
  // program in the user's profile (the choosers' own history, which the
  // system's privacy settings clear): the program keeps nothing of its own.
  CString m_initialFolder;

 private:
  BOOL open_;
  CString defaultExt_;
  CString fileName_;
  DWORD flags_;
  CString filter_;
  CString path_;
};
