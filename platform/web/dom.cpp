/*
 * Bridges C++ calls to the page's JavaScript: the Dom functions pass their arguments to EM_JS
 * functions, which turn C strings into JavaScript ones and call TalveskDom. A window is known by
 * the number createWindow returns and a control by its index, so later calls carry these. Input
 * comes back one event at a time through WaitForDomEvent, the one call here that suspends the
 * program. Text coming back is copied into the module's memory, either into a caller's buffer or
 * into a malloc block that C++ frees.
 */
#include "platform/web/dom.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

// The DOM side (TalveskDom) is in dialog_dom.js, linked in front of the program's
// JavaScript. Texts cross as UTF-8.

EM_ASYNC_JS(void, talvesk_wait_event, (int* out), {
  const e = await TalveskDom.nextEvent();
  HEAP32[out >> 2] = e.window;
  HEAP32[(out >> 2) + 1] = e.kind;
  HEAP32[(out >> 2) + 2] = e.id;
});

// A bool crosses as an int, and !! makes it a JavaScript boolean again.
EM_JS(int, talvesk_create_window,
      (const char* caption, unsigned templateId, int width, int height, const char* font, int fontPixels, int owned), {
  return TalveskDom.createWindow(UTF8ToString(caption), templateId, width, height, UTF8ToString(font), fontPixels,
                                 !!owned);
});
EM_JS(void, talvesk_show_window, (int window), { TalveskDom.showWindow(window); });
EM_JS(void, talvesk_destroy_window, (int window), { TalveskDom.destroyWindow(window); });
EM_JS(void, talvesk_add_control,
      (int window, int kind, int id, const char* text, int x, int y, int cx, int cy, unsigned style, const char* name), {
  TalveskDom.addControl(window, kind, id, UTF8ToString(text), x, y, cx, cy, style, UTF8ToString(name));
});
EM_JS(void, talvesk_tie_label, (int window, int label, int edit), { TalveskDom.tieLabel(window, label, edit); });
EM_JS(void, talvesk_focus_control, (int window, int index), { TalveskDom.focusControl(window, index); });
// Writes the text into `buffer` when it fits (with its end), and returns its length
// in bytes either way.
EM_JS(int, talvesk_text, (int window, int index, char* buffer, int size), {
  const text = TalveskDom.getText(window, index);
  const length = lengthBytesUTF8(text);
  if (length < size) stringToUTF8(text, buffer, size);
  return length;
});
EM_JS(void, talvesk_set_text, (int window, int index, const char* text), {
  TalveskDom.setText(window, index, UTF8ToString(text));
});
EM_JS(void, talvesk_set_colours, (int window, int index, unsigned text, unsigned background, unsigned fill), {
  TalveskDom.setColours(window, index, text, background, fill);
});
// There are four bytes a pixel, so a 32 x 32 icon takes 4096. slice() copies them, so the page's
// pixels do not depend on the module's memory, which may be reused or grow later. A negative index
// means the window's own icon, not a control's.
EM_JS(void, talvesk_set_icon, (int window, int index, const unsigned char* rgba, int width, int height), {
  const pixels = HEAPU8.slice(rgba, rgba + width * height * 4);
  if (index < 0) TalveskDom.setIcon(window, pixels, width, height);
  else TalveskDom.setControlIcon(window, index, pixels, width, height);
});
EM_JS(void, talvesk_append_menu, (int window, int separator, unsigned id, const char* text), {
  TalveskDom.appendMenu(window, !!separator, id, UTF8ToString(text));
});
EM_JS(int, talvesk_open_message_box, (const char* text, const char* caption, int exclamation, const char* font), {
  return TalveskDom.openMessageBox(UTF8ToString(text), UTF8ToString(caption), !!exclamation, UTF8ToString(font));
});
EM_JS(void, talvesk_updated, (), { TalveskDom.updated(); });
EM_JS(void, talvesk_ended, (), { TalveskDom.ended(); });
// The size counts UTF-8 bytes, not characters, plus one for the ending zero. The block comes from
// malloc, so the caller must free it, as Adopt does.
EM_JS(char*, talvesk_program_path, (), {
  const path = new URL(locateFile('Talvesk.wasm'), document.baseURI).pathname;
  const size = lengthBytesUTF8(path) + 1;
  const copy = _malloc(size);
  stringToUTF8(path, copy, size);
  return copy;
});

namespace {

// Takes over a text the DOM side allocated.
std::string Adopt(char* text) {
  // The text is copied before its block is freed; a null gives an empty string, and free() accepts
  // it.
  std::string copy(text ? text : "");
  std::free(text);
  return copy;
}

}  // namespace

DomEvent WaitForDomEvent() {
  // Three ints in the order window, kind, id. The script divides the address by four to index
  // HEAP32, so an array at 1024 fills entries 256 to 258.
  int event[3] = {};
  talvesk_wait_event(event);
  return {event[0], event[1], event[2]};
}

int DomCreateWindow(const char* caption, UINT templateId, int width, int height, const char* fontFamily,
                    int fontPixels, bool owned) {
  return talvesk_create_window(caption, templateId, width, height, fontFamily, fontPixels, owned);
}
void DomShowWindow(int window) { talvesk_show_window(window); }
void DomDestroyWindow(int window) { talvesk_destroy_window(window); }

void DomAddControl(int window, int kind, int id, const char* text, int x, int y, int cx, int cy, unsigned style,
                   const char* accessibleName) {
  talvesk_add_control(window, kind, id, text ? text : "", x, y, cx, cy, style, accessibleName);
}
void DomTieLabel(int window, int labelIndex, int editIndex) { talvesk_tie_label(window, labelIndex, editIndex); }
void DomFocusControl(int window, int index) { talvesk_focus_control(window, index); }
CString DomText(int window, int index) {
  // Most texts are short figures: read into the stack, and only a longer one twice.
  char buffer[256];
  // The length leaves out the ending zero, so a text of 255 bytes still fits and one of 256 does
  // not.
  const int length = talvesk_text(window, index, buffer, int(sizeof buffer));
  if (length < int(sizeof buffer)) return CString(std::string_view(buffer, std::size_t(length)));
  std::string text(std::size_t(length), '\0');
  // The size takes in the ending zero, which lands on the string's own terminator. Nothing
  // suspends between the two calls, so the page's input cannot change the length in between.
  talvesk_text(window, index, text.data(), length + 1);
  return CString(std::move(text));
}
void DomSetText(int window, int index, const char* text) { talvesk_set_text(window, index, text ? text : ""); }
void DomSetColours(int window, int index, COLORREF text, COLORREF background, COLORREF fill) {
  talvesk_set_colours(window, index, text, background, fill);
}
void DomSetIcon(int window, int controlIndex, const std::uint8_t* rgba, int width, int height) {
  talvesk_set_icon(window, controlIndex, rgba, width, height);
}
void DomAppendMenu(int window, bool separator, UINT id, const char* text) {
  talvesk_append_menu(window, separator, id, text ? text : "");
}
int DomOpenMessageBox(const char* text, const char* caption, bool exclamation, const char* fontFamily) {
  return talvesk_open_message_box(text ? text : "", caption ? caption : "", exclamation, fontFamily);
}
void DomUpdated() { talvesk_updated(); }
void DomEnded() { talvesk_ended(); }
std::string DomProgramPath() { return Adopt(talvesk_program_path()); }
