// Internal to the Win32 backend: the help engine the help route calls. It is the
// system's WinHelpA, unless SetHelpEngine has put another in its place (one that
// records the help file and the context it is asked for). `helpFile` is in the
// system's ANSI code page.
#pragma once

#include "platform/win32/win32_bridge.h"

using HelpEngine = BOOL(WINAPI*)(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);
// Replaces the engine; returns the one before.
HelpEngine SetHelpEngine(HelpEngine engine);
