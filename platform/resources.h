// The program's resources as data: dialog templates, the string table, icons and the
// version block. The program defines them once (AfxProgramResources) and the
// platform looks them up by number, as a linked resource script would be.
#pragma once

#include <span>

#include "platform/win_types.h"

enum class ControlKind {
  Text,            // left-aligned static text
  Icon,            // static icon; `text` is unused, `icon` names the icon resource
  GroupBox,
  Edit,            // bordered single-line edit that scrolls horizontally
  PushButton,
  DefPushButton,   // the dialog's default push button
};

// Control style bits beyond each kind's usual ones.
enum ControlStyle : unsigned {
  kVisible = 1u << 0,
  kTabStop = 1u << 1,
  kNoPrefix = 1u << 2,  // the text is shown as it is ('&' is not an underline mark)
};

struct ControlTemplate {
  ControlKind kind;
  int id;
  const char* text;
  int x, y, cx, cy;  // dialog units
  unsigned style;
  // For a label: the edits it names (the one beside it, or a grid's row), and the
  // edits of the column it heads; a screen reader reads an edit with them.
  std::span<const int> labelFor = {};
  std::span<const int> headingFor = {};
  UINT icon = 0;     // for ControlKind::Icon
};

struct DialogTemplate {
  UINT id;
  const char* caption;
  const char* fontName;
  int fontPointSize;
  int x, y, cx, cy;  // dialog units; the dialog is centred, so x and y are not used
  bool appWindow;    // has a taskbar button of its own
  // Shown as soon as it is made (Windows' WS_VISIBLE); else its modal run shows it
  // once it has been set up. Qt and the page show every dialog as they run it.
  bool shownAtCreation;
  std::span<const ControlTemplate> controls;  // in template order
};

struct StringResource {
  UINT id;
  const char* text;
};

// An icon as rows of palette characters: `rows` is an XPM image (header, palette, pixels).
struct IconResource {
  UINT id;
  const char* const* rows;
};

struct VersionResource {
  const char* fileVersion;      // "1, 0, 0, 1"
  const char* productVersion;
  const char* fileDescription;
  const char* internalName;
  const char* originalFilename;
  const char* productName;
};

struct ResourceScript {
  std::span<const DialogTemplate> dialogs;
  std::span<const StringResource> strings;
  std::span<const IconResource> icons;
  VersionResource version;
};

// Defined by the program, once.
const ResourceScript& AfxProgramResources();

// The platform's own strings (its messages), which every program carries beside its
// own as a statically linked framework does.
std::span<const StringResource> PlatformStrings();

// Lookups; each returns nullptr when the program has no such resource.
const DialogTemplate* FindDialogTemplate(UINT id);
const char* FindStringResource(UINT id);  // the program's strings, then the platform's
const IconResource* FindIconResource(UINT id);
