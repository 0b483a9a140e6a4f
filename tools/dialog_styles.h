// The window styles a dialog resource gives the program's dialogs and each kind of
// control, as numbers: the build tools that write and read the resources run on
// the build machine, which has no <windows.h>. The values are the ones Windows
// gives these names.
#pragma once

#include <cstdint>

#include "platform/resources.h"

namespace win32 {

inline constexpr std::uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                               WS_CAPTION = 0x00C00000, WS_BORDER = 0x00800000, WS_SYSMENU = 0x00080000,
                               WS_GROUP = 0x00020000, WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t DS_SETFONT = 0x40, DS_MODALFRAME = 0x80;
inline constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
inline constexpr std::uint32_t SS_LEFT = 0x0, SS_ICON = 0x3, SS_NOPREFIX = 0x80;
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_GROUPBOX = 0x7;
inline constexpr std::uint32_t ES_LEFT = 0x0, ES_AUTOHSCROLL = 0x80;
inline constexpr std::uint16_t FW_NORMAL = 400;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

// The system's window classes that the dialog manager knows by number.
inline constexpr std::uint16_t kButtonClass = 0x0080, kEditClass = 0x0081, kStaticClass = 0x0082;

// Every dialog of the program: a modal frame with a caption and a system menu, in
// the template's font; shown as it is made where its template says so.
inline constexpr std::uint32_t DialogStyle(const DialogTemplate& dialog) {
  return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | (dialog.shownAtCreation ? WS_VISIBLE : 0);
}

inline constexpr std::uint32_t DialogExStyle(const DialogTemplate& dialog) {
  return dialog.appWindow ? WS_EX_APPWINDOW : 0;
}

struct ControlClass {
  std::uint16_t atom;   // kButtonClass, kEditClass or kStaticClass
  std::uint32_t style;  // the kind's own styles, without WS_VISIBLE and WS_TABSTOP
};

inline constexpr ControlClass ClassOfKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::Text: return {kStaticClass, WS_CHILD | WS_GROUP | SS_LEFT};
    case ControlKind::Icon: return {kStaticClass, WS_CHILD | SS_ICON};
    case ControlKind::GroupBox: return {kButtonClass, WS_CHILD | BS_GROUPBOX};
    case ControlKind::Edit: return {kEditClass, WS_CHILD | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL};
    case ControlKind::PushButton: return {kButtonClass, WS_CHILD | BS_PUSHBUTTON};
    case ControlKind::DefPushButton: return {kButtonClass, WS_CHILD | BS_DEFPUSHBUTTON};
  }
  return {kStaticClass, WS_CHILD};
}

// The whole style of one control: its kind's, and the row's visibility, tab stop
// and prefix processing.
inline constexpr std::uint32_t ControlStyle(const ControlTemplate& control) {
  std::uint32_t style = ClassOfKind(control.kind).style;
  if (control.style & kVisible) style |= WS_VISIBLE;
  if (control.style & kTabStop) style |= WS_TABSTOP;
  if (control.style & kNoPrefix) style |= SS_NOPREFIX;
  return style;
}

}  // namespace win32
