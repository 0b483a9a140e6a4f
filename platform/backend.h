// Internal to the platform: what each backend gives the part of the framework layer
// that is the same everywhere. Every one of these cannot fail; a null window or
// owner is allowed wherever one is taken.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

// The whole text a window shows (a caption, a label, an edit's contents, a button's
// text); empty for no window.
CString WindowText(HWND window);
// Sets it; nothing for no window.
void SetWindowTextUtf8(HWND window, const char* text);

// Each backend also loads the resources its own way: CString::LoadString and
// CWinApp::LoadIcon (Windows from the executable's string table and icons, the
// others from the program's resource tables).

// A modal message box over `owner` with an OK button, the icon that `type` asks for
// (MB_ICONEXCLAMATION, else none), `text` and `caption` as given. Returns IDOK.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);
