// Internal to the Win32 backend: the one place where the program's UTF-8 texts meet
// the system's UTF-16 ones, and the backend's shared helpers.
//
// The platform's headers come first and <windows.h> after them: the handles and
// types the platform declares are the very ones windows.h declares. windows.h's
// A/W macros that collide with the framework's member names are undone here.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef MessageBox
#undef SendMessage
#undef GetWindowText
#undef SetWindowText
#undef LoadString
#undef LoadIcon
#undef AppendMenu
#undef GetDlgItemText
#undef WinHelp
#undef DrawIcon
#undef GetSystemMenu

class CWnd;

// UTF-8 to UTF-16 and back. Bytes that are not UTF-8 and unpaired surrogates become
// U+FFFD; nothing else changes, so ASCII digits stay the same bytes both ways.
std::wstring Widen(std::string_view text);
CString Narrow(std::wstring_view text);
