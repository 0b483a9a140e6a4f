#include "platform/winapp.h"

#include <string_view>

#include "platform/win32/help_engine.h"
#include "platform/win32/win32_bridge.h"
#include "platform/wnd.h"

#include <commctrl.h>

namespace {
const HelpEngine kSystemHelpEngine = &::WinHelpA;  // user32's
HelpEngine helpEngine = kSystemHelpEngine;

// The text in the system's ANSI code page, for the calls that take no other.
std::string ToAnsi(const char* utf8) {
  const std::wstring wide = Widen(utf8 ? utf8 : "");
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string ansi(std::size_t(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), ansi.data(), size, nullptr, nullptr);
  return ansi;
}

CString ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

// Sharp text on every monitor: dialog units follow each monitor's scale. Looked up
// at run time, so that the program still starts where the call does not exist.
void DeclareDpiAwareness() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto setContext = reinterpret_cast<SetContext>(
      reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  if (setContext && setContext(reinterpret_cast<HANDLE>(-4))) return;  // per monitor, version 2
  SetProcessDPIAware();
}
}  // namespace

HelpEngine SetHelpEngine(HelpEngine engine) {
  const HelpEngine before = helpEngine;
  helpEngine = engine ? engine : kSystemHelpEngine;
  return before;
}

void AfxWinInit() {
  DeclareDpiAwareness();
  // The manifest asks for the current common controls; they register their classes here.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  SetAppNamesFromExecutable(ExecutablePath());
}

BOOL CString::LoadString(UINT id) {
  // With no buffer, the call gives the resource's own text in place and its length.
  const wchar_t* text = nullptr;
  const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  *this = length > 0 ? Narrow(std::wstring_view(text, std::size_t(length))) : CString();
  return length > 0;
}

BOOL WinHelpA(CWnd* owner, const char* helpFile, UINT command, DWORD data) {
  return helpEngine(owner ? owner->GetSafeHwnd() : nullptr, ToAnsi(helpFile).c_str(), command, data);
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  MessageBoxW(owner, Widen(text ? text : "").c_str(), Widen(caption ? caption : "").c_str(), type);
  return IDOK;
}
