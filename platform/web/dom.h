// Internal to the web backend: the calls into the page's DOM (dialog_dom.js) and the
// one wait for the user's input. Only this backend includes it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cstring.h"
#include "platform/win_types.h"

// One input from the page for a window: a command (a button, a dialog key) or a
// window-menu command, as the DOM queued it.
struct DomEvent {
  int window;
  int kind;  // kDomCommand or kDomSysCommand
  int id;
};
inline constexpr int kDomCommand = 1;
inline constexpr int kDomSysCommand = 2;

// Waits (the program's stack unwound while the page runs) for the next input.
DomEvent WaitForDomEvent();

// A window: made hidden, shown, gone. `owned` windows are modal <dialog>s.
int DomCreateWindow(const char* caption, UINT templateId, int width, int height, const char* fontFamily,
                    int fontPixels, bool owned);
void DomShowWindow(int window);
void DomDestroyWindow(int window);

// Controls, by their index in template order; index -1 is the window itself.
void DomAddControl(int window, int kind, int id, const char* text, int x, int y, int cx, int cy, unsigned style,
                   const char* accessibleName);
void DomTieLabel(int window, int labelIndex, int editIndex);
void DomFocusControl(int window, int index);
CString DomText(int window, int index);
void DomSetText(int window, int index, const char* text);
void DomSetColours(int window, int index, COLORREF text, COLORREF background, COLORREF fill);
void DomSetIcon(int window, int controlIndex, const std::uint8_t* rgba, int width, int height);  // -1: title bar
void DomAppendMenu(int window, bool separator, UINT id, const char* text);

// A message box over everything; returns its window number for the wait.
int DomOpenMessageBox(const char* text, const char* caption, bool exclamation, const char* fontFamily);

// The page learns that a message has been handled, and that the run has ended.
void DomUpdated();
void DomEnded();

// Where the program was loaded from (its .wasm), as an executable's path.
std::string DomProgramPath();
