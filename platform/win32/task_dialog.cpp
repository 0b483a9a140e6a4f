/*
 * Gathers a dialog's texts and command buttons, then shows them through comctl32's
 * TaskDialogIndirect, or in a plain message box when that function cannot be found. The setters
 * only store UTF-8 text, so they must run before DoModal, which converts everything to UTF-16 and
 * blocks until the user answers. The result is the id of the chosen button, or IDCANCEL when the
 * dialog is dismissed, fails or is replaced by the message box.
 */
#include "platform/task_dialog.h"

#include <string>

#include "platform/win32/win32_bridge.h"

#include <commctrl.h>

CTaskDialog::CTaskDialog(const char* content, const char* mainInstruction, const char* title)
    : content_(content), mainInstruction_(mainInstruction), title_(title) {}

void CTaskDialog::AddCommandControl(int id, const char* caption) { commands_.push_back({id, CString(caption)}); }

void CTaskDialog::SetExpansionArea(const char* text, const char* show, const char* hide) {
  expanded_ = text;
  show_ = show;
  hide_ = hide;
}

namespace {

using TaskDialogCall = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The common controls' own, looked up as the program runs: the version the
// manifest asks for (6) has it, and an older system may not.
TaskDialogCall SystemTaskDialog() {
  // The library is not freed here, so the function pointer stays valid for the caller.
  const HMODULE controls = LoadLibraryW(L"comctl32.dll");
  return controls ? reinterpret_cast<TaskDialogCall>(
                        reinterpret_cast<void (*)()>(GetProcAddress(controls, "TaskDialogIndirect")))
                  : nullptr;
}

// Its line breaks as the task dialog and the message box take them, CR LF.
std::wstring Lines(const CString& text) {
  std::wstring wide;
  const std::wstring from = Widen(text.str());
  for (std::size_t i = 0; i < from.size(); ++i) {
    // The CR of a CR LF pair is dropped and its LF writes both, so "a\r\nb" keeps one break, while
    // a lone CR or LF also becomes CR LF.
    if (from[i] == L'\r' && i + 1 < from.size() && from[i + 1] == L'\n') continue;
    if (from[i] == L'\r' || from[i] == L'\n') wide += L"\r\n";
    else wide += from[i];
  }
  return wide;
}

// The result points into `text`, which must outlive its use.
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

int CTaskDialog::DoModal() {
  const std::wstring content = Lines(content_), main = Lines(mainInstruction_), title = Widen(title_.str());
  const std::wstring expanded = Lines(expanded_), show = Widen(show_.str()), hide = Widen(hide_.str());
  std::vector<std::wstring> captions;
  for (const Command& command : commands_) captions.push_back(Widen(command.caption.str()));
  // Filled only once `captions` is complete: its growth could move the strings and leave these
  // pointers dangling.
  std::vector<TASKDIALOG_BUTTON> buttons;
  for (std::size_t i = 0; i < commands_.size(); ++i) buttons.push_back({commands_[i].id, captions[i].c_str()});

  const HWND owner = GetActiveWindow();
  const TaskDialogCall taskDialog = SystemTaskDialog();
  if (!taskDialog) {
    // Joins the non-empty parts with a blank line; the commands cannot be offered here, hence
    // IDCANCEL whatever the user presses.
    std::wstring text = main;
    for (const std::wstring* part : {&content, &expanded})
      if (!part->empty()) text += (text.empty() ? L"" : L"\r\n\r\n") + *part;
    MessageBoxW(owner, text.c_str(), title.c_str(), icon_);
    return IDCANCEL;
  }
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.hInstance = GetModuleHandleW(nullptr);
  // Esc and the close box close it, as they close a message box.
  config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
  config.pszWindowTitle = OrNull(title);
  config.pszMainInstruction = OrNull(main);
  config.pszContent = OrNull(content);
  config.pszExpandedInformation = OrNull(expanded);
  // The expanded state's label is the one that hides the area, so `hide` goes here and `show`
  // below.
  config.pszExpandedControlText = OrNull(hide);
  config.pszCollapsedControlText = OrNull(show);
  // `icon_` is a message box flag, which the fallback passes on unchanged; here other values mean
  // no icon.
  config.pszMainIcon = icon_ == MB_ICONEXCLAMATION    ? TD_WARNING_ICON
                       : icon_ == MB_ICONINFORMATION ? TD_INFORMATION_ICON
                                                     : nullptr;
  config.pButtons = buttons.empty() ? nullptr : buttons.data();
  config.cButtons = UINT(buttons.size());
  config.nDefaultButton = defaultId_;
  int chosen = IDCANCEL;
  if (FAILED(taskDialog(&config, &chosen, nullptr, nullptr))) return IDCANCEL;
  return chosen;
}
