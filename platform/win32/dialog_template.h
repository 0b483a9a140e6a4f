// Internal to the Win32 backend: the program's dialog template tables as the
// in-memory extended dialog template (DLGTEMPLATEEX) that the dialog manager reads.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/resources.h"

// The window and control styles each kind of template control gets.
struct Win32ControlStyle {
  std::uint16_t classAtom;  // 0x0080 button, 0x0081 edit, 0x0082 static
  std::uint32_t style;      // without WS_VISIBLE and WS_TABSTOP, which the row gives
};
Win32ControlStyle StyleOfKind(ControlKind kind);

// The template in memory: the dialog's header, its font, then one DWORD-aligned item
// per control in template order. Texts are UTF-16; the storage is DWORD-aligned.
std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialog);
