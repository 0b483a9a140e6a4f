// CDialog: a window built from a dialog template and run modally, with data exchange
// between its controls and text members.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/wnd.h"

class CDialog;
class DialogWindow;
class DrawnDialogWindow;
class ModalWindow;
struct DialogTemplate;

// One direction of a data exchange: the pull (controls to members) when
// m_bSaveAndValidate is TRUE, the push (members to controls) otherwise.
struct CDataExchange {
  BOOL m_bSaveAndValidate;
  CDialog* m_pDlgWnd;
};

// Pull: copies the edit's whole text into `value`. Push: sets the edit's text to
// `value` only when it differs from what the edit holds. Neither trims, converts,
// validates, shows anything or moves the focus.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Attaches `control` to the dialog's control `id` the first time; it then stands for
// that control (GetDlgItem and the colour handler give it).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // Builds the window from the template, runs OnInitDialog, shows it centred (over its
  // owner, or in the primary screen's work area) and runs a modal loop until
  // EndDialog. Returns EndDialog's result, or -1 when the template does not exist.
  virtual int DoModal();
  void EndDialog(int result);

  // Runs DoDataExchange in one direction (see CDataExchange). Returns TRUE.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  CWnd* GetDlgItem(int id) const override;

  // Called before each static or edit control is painted, with a device context
  // holding the platform's default colours. The text colour and the text background
  // colour (behind the characters only) are then used for the control; the returned
  // brush fills the rest of it.
  virtual HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

 protected:
  // Default: moves the members into the controls (push) and returns TRUE so that the
  // first tab stop gets the focus.
  virtual BOOL OnInitDialog();
  virtual void OnOK();      // EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  virtual void DoDataExchange(CDataExchange* dx);
  void OnClose() override;

  // IDOK and IDCANCEL go to OnOK and OnCancel; other commands no map handles go on to
  // the application object.
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  // The backends' windows (see platform/backend.h).
  friend class DialogWindow;
  friend class DrawnDialogWindow;
  friend void DDX_Control(CDataExchange*, int, CWnd&);

  CWnd* ControlForId(int id) const;
  // A plain object standing for the window's control `id` (found by that id unless it
  // is IDC_STATIC), owned by the dialog until ReleaseControls.
  CWnd* AttachControl(HWND control, int id);
  // The window has gone or is going: the objects that stood for it and its controls
  // let go of them.
  void ReleaseControls();

  UINT templateId_;
  CWnd* parent_;
  std::unique_ptr<ModalWindow> window_;  // the backend's, while a run lasts
  std::vector<std::unique_ptr<CWnd>> controls_;  // a plain CWnd for each control
  std::map<int, CWnd*> byId_;                    // the object standing for each id
};
