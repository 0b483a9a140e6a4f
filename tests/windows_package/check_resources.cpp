// Reads the resources back out of the built Windows executable, as Explorer, the
// taskbar and the loader find them, and checks each value the program promises:
//   check_resources Talvesk.exe VERSION        (VERSION as CMake has it: 1.0.0.1)
// every dialog template, compared control by control with the program's template
// tables (and the dialogs' own styles and a few controls' pinned by hand), the
// string table (the program's strings and the platform's), the version block
// (numbers, file type and OS, every string of the Chinese (PRC) Unicode table, the
// translation), icon group 128 (one 32 x 32 picture at 24 bits per pixel, pixel
// for pixel the program's own picture), the manifest (DPI awareness, long paths,
// common controls, supported Windows versions, well-formed), and the language of
// every resource. Prints each fault; exit status 1 when there is one.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/resources.h"
#include "platform/xpm_image.h"
#include "resources/main_icon.h"
#include "resources/resource.h"
#include "tests/windows_package/pe_resources.h"
#include "tools/dialog_styles.h"

namespace {

// The type numbers a PE file's resource directory uses, equal to Windows' RT_ICON, RT_DIALOG and
// so on. Find compares them with PeResource::type.
constexpr std::uint32_t kRtIcon = 3, kRtDialog = 5, kRtString = 6, kRtGroupIcon = 14, kRtVersion = 16,
                        kRtManifest = 24;
// Expected in two places: as the language of each resource (main) and as the first word of the
// version block's Translation value (CheckVersion).
constexpr std::uint16_t kChinesePrc = 0x0804;

// Raised only by Check; main turns it into the exit status after all the checks have run.
int faults = 0;
// Records a fault and returns, so one run can report several. Callers must still leave by
// themselves when what they need is missing. The message is built before the call even when `ok`
// is true, so its expressions have to cope with absent items, as the "(missing)" fallbacks do.
void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++faults;
  std::printf("FAULT: %s\n", what.c_str());
}

// Turns the UTF-16 of the resources into UTF-8, so that it can be compared with the program's own
// strings and printed. For example 版, U+7248, becomes E7 89 88.
std::string Utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Joins a surrogate pair into one code point and steps over its second half: D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) out += char(c);
    else if (c < 0x800) out += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    else if (c < 0x10000) out += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    else out += {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
  }
  return out;
}

// Little-endian read at a byte offset. Past the end it gives 0 instead of failing, so the checks
// can read fields of a block that is too short and report a wrong value.
std::uint16_t U16(const std::vector<std::uint8_t>& d, std::size_t at) {
  return at + 2 <= d.size() ? std::uint16_t(d[at] | d[at + 1] << 8) : 0;
}
std::uint32_t U32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return std::uint32_t(U16(d, at)) | std::uint32_t(U16(d, at + 2)) << 16;
}

// Looks a resource up by number; one that has a name never matches. The result points into `all`,
// so it holds only while that vector is left unchanged. Null when there is none.
const PeResource* Find(const std::vector<PeResource>& all, std::uint32_t type, std::uint32_t id) {
  for (const PeResource& r : all)
    if (r.type == type && r.name.empty() && r.id == id) return &r;
  return nullptr;
}

// One node of a version block: key, value, children (VS_VERSIONINFO, StringFileInfo,
// StringTable, String, VarFileInfo, Var all have this shape).
struct VersionNode {
  std::string key;
  // Set when the node's type word is 1: the value is then UTF-16 text and its stored length counts
  // characters, not bytes.
  bool text = false;
  // The raw bytes of the value, without the padding around it; empty for nodes that only group
  // children.
  std::vector<std::uint8_t> value;
  std::vector<VersionNode> children;

  // The first direct child with exactly this key, case included; deeper levels are not searched.
  // The pointer is into this node's `children`.
  const VersionNode* Child(std::string_view name) const {
    for (const VersionNode& c : children)
      if (c.key == name) return &c;
    return nullptr;
  }
  // The value read as UTF-16. The zeros at its end are dropped, because a stored string normally
  // counts its terminator in its length and would otherwise differ from the expected text.
  std::string Text() const {
    std::u16string s;
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) s += char16_t(U16(value, i));
    while (!s.empty() && s.back() == u'\0') s.pop_back();
    return Utf8(s);
  }
};

// Rounds an offset up to a multiple of four: 5 gives 8, 8 stays 8. Callers pass offsets from the
// start of the resource's data, which is what the alignment is measured from.
std::size_t Align4(std::size_t at) { return (at + 3) & ~std::size_t(3); }

std::string Hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", v);
  return text;
}

// Reads a resource's fields in order, as the dialog manager and LoadString do.
class Reader {
 public:
  // Keeps a reference, not a copy: the resource's data must outlive the reader.
  explicit Reader(const std::vector<std::uint8_t>& data) : d_(data) {}
  // True once a read or skip has gone beyond the data. Ending exactly at the last byte is no
  // overrun, so a template may stop right after its last field.
  bool Overrun() const { return at_ > d_.size(); }
  // Past the end it yields 0 but still advances, and that is how Overrun learns of it. Callers can
  // therefore read a whole run of fields and test once afterwards.
  std::uint8_t Byte() { return at_ < d_.size() ? d_[at_++] : (++at_, 0); }
  std::uint16_t Word() {
    // The low byte is read in a statement of its own: the operands of | have no fixed order of
    // evaluation, and both reads move the position. Dword does the same with its words.
    const std::uint8_t low = Byte();
    return std::uint16_t(low | Byte() << 8);
  }
  std::uint32_t Dword() {
    const std::uint32_t low = Word();
    return low | std::uint32_t(Word()) << 16;
  }
  // A rectangle in dialog units: x, y, width, height.
  std::string Rect() {
    std::string out;
    // Each number is taken as signed 16-bit, so 0xFFFF reads as -1. The text has the same form as
    // the free function Rect makes from the table's values, so the two can be compared as strings.
    for (int i = 0; i < 4; ++i) out += (i ? " " : "") + std::to_string(std::int16_t(Word()));
    return out;
  }
  // Must be called before each control of a dialog template, since controls start on four-byte
  // boundaries while the texts before them may end anywhere.
  void AlignDword() { at_ = Align4(at_); }
  std::string Text(std::size_t length) {
    std::u16string s;
    while (length--) s += char16_t(Word());
    return Utf8(s);
  }
  std::string ZeroTerminated() {
    std::u16string s;
    // Overrun is tested before each read, so a text without its terminator ends soon after the
    // data does, and the caller sees the overrun.
    for (char16_t c; !Overrun() && (c = Word()) != 0;) s += c;
    return Utf8(s);
  }
  // A class or text field: nothing, a number (0xFFFF then the number), or a string.
  std::string StringOrNumber() {
    const std::uint16_t first = Word();
    if (first == 0) return "";
    if (first == 0xFFFF) return "#" + std::to_string(Word());
    // The word was already the first character of a string, so it is put back for ZeroTerminated
    // to read.
    at_ -= 2;
    return ZeroTerminated();
  }
  void Skip(std::size_t bytes) { at_ += bytes; }

 private:
  const std::vector<std::uint8_t>& d_;
  std::size_t at_ = 0;
};

std::string Rect(int x, int y, int cx, int cy) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(cx) + " " + std::to_string(cy);
}

// One field of a template: what it is called, what the file holds, what the table says.
void Same(const std::string& where, const char* field, const std::string& got, const std::string& want) {
  Check(got == want, where + ": " + field + " is " + got + ", not " + want);
}
// For numeric fields: both sides are shown in hexadecimal, so a control count of 5 appears in a
// fault as 0x00000005.
void Same(const std::string& where, const char* field, std::uint32_t got, std::uint32_t want) {
  Same(where, field, Hex(got), Hex(want));
}

// The extended template (DLGTEMPLATEEX and one DLGITEMTEMPLATEEX per control)
// against the table: the header, then each control in order.
void CheckDialog(const std::vector<PeResource>& all, const DialogTemplate& table) {
  const std::string dialog = "dialog " + std::to_string(table.id);
  const PeResource* r = Find(all, kRtDialog, table.id);
  Check(r != nullptr, "no " + dialog);
  if (!r) return;
  // From here each statement takes the next field from the reader, so the order of the lines is
  // the layout of the template. Leaving one out or swapping two would shift all the fields after
  // it.
  Reader in(r->data);
  // One double word covers two fields: version 1 in the low word and the signature 0xFFFF, which
  // marks the extended format, in the high word.
  Same(dialog, "version and signature", in.Dword(), 0xFFFF0001);
  Same(dialog, "help id", in.Dword(), 0);
  Same(dialog, "extended style", in.Dword(), win32::DialogExStyle(table));
  Same(dialog, "style", in.Dword(), win32::DialogStyle(table));
  const std::uint16_t count = in.Word();
  Same(dialog, "control count", count, std::uint32_t(table.controls.size()));
  Same(dialog, "x y width height", in.Rect(), Rect(table.x, table.y, table.cx, table.cy));
  Same(dialog, "menu", in.StringOrNumber(), "");
  Same(dialog, "window class", in.StringOrNumber(), "");
  Same(dialog, "caption", in.ZeroTerminated(), table.caption);
  Same(dialog, "font size", in.Word(), std::uint32_t(table.fontPointSize));
  Same(dialog, "font weight", in.Word(), win32::FW_NORMAL);
  Same(dialog, "font italic", in.Byte(), 0);
  Same(dialog, "font character set", in.Byte(), win32::DEFAULT_CHARSET);
  Same(dialog, "font", in.ZeroTerminated(), table.fontName);

  // When the counts differ, which is already reported above, only the controls both sides have are
  // compared. An overrun stops the loop, so a cut-off template does not bring faults for every
  // remaining control.
  for (std::size_t i = 0; i < table.controls.size() && i < count && !in.Overrun(); ++i) {
    const ControlTemplate& c = table.controls[i];
    const std::string control = dialog + " control " + std::to_string(i) + " (id " + std::to_string(c.id) + ")";
    in.AlignDword();
    Same(control, "help id", in.Dword(), 0);
    Same(control, "extended style", in.Dword(), 0);
    Same(control, "style", in.Dword(), win32::ControlStyle(c));
    Same(control, "x y width height", in.Rect(), Rect(c.x, c.y, c.cx, c.cy));
    // Read as signed, so that an id stored as 0xFFFFFFFF compares equal to -1 in the table.
    Same(control, "id", std::to_string(std::int32_t(in.Dword())), std::to_string(c.id));
    // The template names a built-in window class by its atom, which StringOrNumber returns as "#"
    // and the number; the table's kind is mapped to the same form.
    Same(control, "class", in.StringOrNumber(), "#" + std::to_string(win32::ClassOfKind(c.kind).atom));
    Same(control, "text", in.StringOrNumber(),
         c.kind == ControlKind::Icon ? "#" + std::to_string(c.icon) : std::string(c.text));
    const std::uint16_t extra = in.Word();
    Same(control, "creation data bytes", extra, 0);
    // Steps over any creation data, reported just above as a fault, so that the next control is
    // still read from its proper place.
    in.Skip(extra);
  }
  Check(!in.Overrun(), dialog + " ends before its last control");
}

// The style of the control `id` (or of the one showing `text`) in dialog `dialog`,
// as the file has it; nothing when there is no such control.
std::optional<std::uint32_t> StyleInFile(const std::vector<PeResource>& all, UINT dialog, int id, const char* text) {
  const PeResource* r = Find(all, kRtDialog, dialog);
  if (!r) return std::nullopt;
  Reader in(r->data);
  // Follows the same layout as CheckDialog without comparing. These 16 bytes are the version and
  // signature, help id, extended style and style, four each; after the control count come 8 bytes
  // of rectangle, then menu, class and caption.
  in.Skip(16);
  const std::uint16_t count = in.Word();
  in.Skip(8);
  in.StringOrNumber();
  in.StringOrNumber();
  in.ZeroTerminated();
  // Font size and weight, two bytes each, then one byte each for italic and character set; the
  // font's name follows.
  in.Skip(6);
  in.ZeroTerminated();
  for (std::uint16_t i = 0; i < count && !in.Overrun(); ++i) {
    in.AlignDword();
    // The help id and the extended style. After the style, the second skip of 8 passes the
    // rectangle.
    in.Skip(8);
    const std::uint32_t style = in.Dword();
    in.Skip(8);
    const int controlId = std::int32_t(in.Dword());
    in.StringOrNumber();
    const std::string controlText = in.StringOrNumber();
    // The rest of the control has to be consumed before the comparison below may go on to the next
    // one: the creation data's length word, then that many bytes.
    in.Skip(in.Word());
    // A text, when given, decides alone and the id is ignored; that finds labels whose id says
    // nothing. The first match wins.
    if (text ? controlText == text : controlId == id) return style;
  }
  return std::nullopt;
}

// A few controls pinned by hand, in Windows' own terms, so that a fault in the
// mapping from kinds to styles shows too.
void CheckPinnedStyles(const std::vector<PeResource>& all) {
  constexpr std::uint32_t ES_READONLY = 0x800, ES_MULTILINE = 0x4;
  using namespace win32;
  // Every bit of `has` must be set and every bit of `lacks` clear; bits in neither are left open.
  // With `text` set, `id` is not used.
  const struct {
    const char* what;
    UINT dialog;
    int id;
    const char* text;
    std::uint32_t has, lacks;
  } pins[] = {
      {"an entry edit: bordered, scrolling, a visible tab stop, writable, one line", IDD_PAYPLAN_DIALOG, IDC_WAGES,
       nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, ES_READONLY | ES_MULTILINE},
      {"a hidden result edit: a tab stop that is never shown", IDD_PAYPLAN_DIALOG, IDC_BEST_ANNUAL_RATE, nullptr,
       WS_CHILD | WS_TABSTOP | WS_BORDER, WS_VISIBLE},
      {"the hint: a visible label, no tab stop", IDD_PAYPLAN_DIALOG, IDC_HINT, nullptr, WS_CHILD | WS_VISIBLE,
       WS_TABSTOP | 0xF},
      {"the About box's OK: the default push button", IDD_ABOUTBOX, IDOK, nullptr,
       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
      {"the About box's version label: no prefix characters", IDD_ABOUTBOX, 0, "Talvesk 1.0 版",
       WS_CHILD | WS_VISIBLE | SS_NOPREFIX, WS_TABSTOP},
  };
  for (const auto& pin : pins) {
    const std::optional<std::uint32_t> style = StyleInFile(all, pin.dialog, pin.id, pin.text);
    // A control that is not found fails here as well, since an empty `style` makes the condition
    // false before it is read.
    Check(style && (*style & pin.has) == pin.has && (*style & pin.lacks) == 0,
          std::string(pin.what) + ": style " + (style ? Hex(*style) : std::string("(no such control)")));
  }
  // The dialogs' own styles, whole.
  constexpr std::uint32_t kModalFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // Unlike the pins above, these must match in full, so a style bit too many is a fault too.
  const struct {
    const char* what;
    UINT dialog;
    std::uint32_t style;
  } dialogs[] = {
      {"the About box: a modal frame its run shows once set up (no WS_VISIBLE)", IDD_ABOUTBOX, kModalFrame},
      {"the calculator window: a modal frame shown as it is made", IDD_PAYPLAN_DIALOG, kModalFrame | WS_VISIBLE},
  };
  for (const auto& pin : dialogs) {
    const PeResource* r = Find(all, kRtDialog, pin.dialog);
    // The dialog's style lies at byte 12, after the version and signature, the help id and the
    // extended style. A missing dialog counts as style 0, which matches neither entry.
    const std::uint32_t style = r ? U32(r->data, 12) : 0;
    Check(style == pin.style, std::string(pin.what) + ": style " + Hex(style) + ", not " + Hex(pin.style));
  }
}

// String `id` as LoadString finds it: in block id / 16 + 1, the id % 16th of its
// sixteen counted strings.
std::optional<std::string> StringInFile(const std::vector<PeResource>& all, UINT id) {
  const PeResource* block = Find(all, kRtString, id / 16 + 1);
  if (!block) return std::nullopt;
  Reader in(block->data);
  // Each string is a length word followed by that many UTF-16 units, with no terminator; an unused
  // place is a single zero word. Id 100, for instance, is in block 100 / 16 + 1 = 7, after four
  // strings to pass.
  for (UINT i = 0; i < id % 16; ++i) in.Skip(2 * std::size_t(in.Word()));
  const std::uint16_t length = in.Word();
  std::string text = in.Text(length);
  // An empty place and a missing string look the same in the block, so both give nothing.
  if (in.Overrun() || length == 0) return std::nullopt;
  return text;
}

void CheckStrings(const std::vector<PeResource>& all) {
  for (const auto strings : {AfxProgramResources().strings, PlatformStrings()})
    for (const StringResource& s : strings) {
      // Goes from the tables to the file: a string that is in the file but in neither table is not
      // noticed here.
      const std::optional<std::string> text = StringInFile(all, s.id);
      Check(text == s.text, "string " + std::to_string(s.id) + " is \"" + text.value_or("(missing)") + "\", not \"" +
                                s.text + "\"");
    }
}

// Parses the node at `at`; false when it does not fit in the data.
bool ParseNode(const std::vector<std::uint8_t>& d, std::size_t at, VersionNode* node, std::size_t* end) {
  // A node starts with three words: its whole length with children, the length of its value, and
  // its type. Six bytes is thus the least a node can have, and that minimum also makes every child
  // move the parse forward.
  const std::size_t length = U16(d, at), valueLength = U16(d, at + 2);
  if (length < 6 || at + length > d.size()) return false;
  *end = at + length;
  node->text = U16(d, at + 4) == 1;
  std::size_t p = at + 6;
  std::u16string key;
  while (p + 2 <= *end && U16(d, p) != 0) key += char16_t(U16(d, p)), p += 2;
  node->key = Utf8(key);
  // Passes the key's terminator and the padding after it. In the root, the 15 characters of
  // VS_VERSION_INFO end at 6 + 30 + 2 = 38, so the value starts at 40.
  p = Align4(p + 2);
  const std::size_t valueBytes = node->text ? 2 * valueLength : valueLength;
  if (p + valueBytes > *end) return false;
  node->value.assign(d.begin() + std::ptrdiff_t(p), d.begin() + std::ptrdiff_t(p + valueBytes));
  // Children fill what is left of the node, each on a four-byte boundary. After the root's 52-byte
  // value at 40, the first one starts at 92.
  for (p = Align4(p + valueBytes); p < *end; p = Align4(p)) {
    VersionNode child;
    std::size_t childEnd;
    // A child must end within its parent, not merely within the data.
    if (!ParseNode(d, p, &child, &childEnd) || childEnd > *end) return false;
    node->children.push_back(std::move(child));
    p = childEnd;
  }
  return true;
}

void CheckVersion(const std::vector<PeResource>& all, const std::string& version) {
  const PeResource* r = Find(all, kRtVersion, 1);
  Check(r != nullptr, "no version resource 1");
  if (!r) return;
  VersionNode root;
  std::size_t end;
  Check(ParseNode(r->data, 0, &root, &end) && root.key == "VS_VERSION_INFO", "version block does not parse");
  if (root.key != "VS_VERSION_INFO") return;

  // VS_FIXEDFILEINFO: the numbers Explorer shows as 文件版本 and 产品版本.
  unsigned v[4] = {};
  std::sscanf(version.c_str(), "%u.%u.%u.%u", &v[0], &v[1], &v[2], &v[3]);
  const std::uint32_t ms = v[0] << 16 | v[1], ls = v[2] << 16 | v[3];
  const std::vector<std::uint8_t>& f = root.value;
  Check(f.size() == 52 && U32(f, 0) == 0xFEEF04BD, "fixed file info missing or of the wrong size");
  // Pairs of the value found and the value wanted. The flags are masked with the field at 24,
  // which says which of them are valid, so bits outside that mask do not count.
  const std::pair<const char*, std::pair<std::uint32_t, std::uint32_t>> fixed[] = {
      {"FILEVERSION (high)", {U32(f, 8), ms}},     {"FILEVERSION (low)", {U32(f, 12), ls}},
      {"PRODUCTVERSION (high)", {U32(f, 16), ms}}, {"PRODUCTVERSION (low)", {U32(f, 20), ls}},
      {"FILEFLAGS", {U32(f, 28) & U32(f, 24), 0}}, {"FILEOS (VOS__WINDOWS32)", {U32(f, 32), 0x4}},
      {"FILETYPE (VFT_APP)", {U32(f, 36), 0x1}},   {"FILESUBTYPE", {U32(f, 40), 0}},
  };
  for (const auto& [name, pair] : fixed)
    Check(pair.first == pair.second, std::string(name) + " is " + Hex(pair.first) + ", not " + Hex(pair.second));

  const std::string commas = std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) +
                             ", " + std::to_string(v[3]);
  const std::pair<const char*, std::string> strings[] = {
      {"FileDescription", "Talvesk  Microsoft 基础类应用程序"},
      {"FileVersion", commas},
      {"InternalName", "Talvesk"},
      {"OriginalFilename", "Talvesk.EXE"},
      {"ProductName", "Talvesk  应用程序"},
      {"ProductVersion", commas},
  };
  const VersionNode* info = root.Child("StringFileInfo");
  Check(info && info->children.size() == 1, "StringFileInfo missing or not exactly one table");
  // The key is the language and the code page in hexadecimal: 0804 and 04b0, which is 1200, the
  // same pair the Translation value holds as two words.
  const VersionNode* table = info ? info->Child("080404b0") : nullptr;
  Check(table != nullptr, "no string table 080404b0 (Chinese (PRC), Unicode)");
  if (table) {
    for (const auto& [name, expected] : strings) {
      const VersionNode* s = table->Child(name);
      Check(s && s->text && s->Text() == expected,
            std::string(name) + " is \"" + (s ? s->Text() : "(missing)") + "\", not \"" + expected + "\"");
    }
    // The loop above finds missing or wrong strings; the count finds additional ones.
    Check(table->children.size() == std::size(strings),
          "string table has " + std::to_string(table->children.size()) + " strings");
  }
  const VersionNode* vars = root.Child("VarFileInfo");
  const VersionNode* translation = vars ? vars->Child("Translation") : nullptr;
  Check(translation && translation->value.size() == 4 && U16(translation->value, 0) == kChinesePrc &&
            U16(translation->value, 2) == 1200,
        "Translation is not 0x804, 1200");
}

void CheckIcon(const std::vector<PeResource>& all) {
  const PeResource* group = Find(all, kRtGroupIcon, 128);
  Check(group != nullptr, "no icon group 128");
  if (!group) return;
  const std::vector<std::uint8_t>& g = group->data;
  // A 6-byte header, with type 1 for icons and the number of entries, then 14 bytes per entry. In
  // the single entry the width is at 6, the height at 7, the bit depth at 12, the data size at 14
  // and the icon's id at 18.
  Check(g.size() == 6 + 14 && U16(g, 2) == 1 && U16(g, 4) == 1, "icon group 128 does not hold exactly one icon");
  if (g.size() < 20) return;
  Check(g[6] == 32 && g[7] == 32, "icon group entry is not 32 x 32");
  Check(U16(g, 12) == 24, "icon group entry is not 24 bits per pixel");
  const PeResource* icon = Find(all, kRtIcon, U16(g, 18));
  Check(icon != nullptr, "the icon the group names is missing");
  if (!icon) return;
  const std::vector<std::uint8_t>& d = icon->data;
  // The height in the bitmap header is 64 because it counts the 32 rows of colour and the 32 rows
  // of the mask together.
  Check(U32(d, 0) == 40 && U32(d, 4) == 32 && U32(d, 8) == 64 && U16(d, 14) == 24 && U32(d, 16) == 0,
        "icon bitmap is not a 32 x 32, 24-bit uncompressed bitmap with its mask");
  Check(d.size() == 40 + 32 * 32 * 3 + 32 * 4, "icon bitmap has " + std::to_string(d.size()) + " bytes");
  Check(U32(g, 14) == d.size(), "icon group gives the wrong size for its icon");
  // The exact size is 40 + 3072 + 128 = 3240 bytes: header, colours, mask. The loops below index
  // without further checks and rely on it.
  if (d.size() != 40 + 32 * 32 * 3 + 32 * 4) return;

  std::string error;
  const std::optional<RgbImage> picture = ParseXpm(kMainIcon, &error);
  Check(picture.has_value(), "the program's own picture does not parse: " + error);
  if (!picture) return;
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // A row takes 32 * 3 = 96 bytes, already a multiple of four, so there is no padding. The
      // picture's top left pixel is at 40 + 31 * 96 = 3016, and its bottom row starts at 40.
      const std::size_t at = 40 + std::size_t(31 - y) * 96 + std::size_t(x) * 3;  // bottom-up, BGR
      const Rgb& want = picture->At(x, y);
      wrong += d[at] != want.b || d[at + 1] != want.g || d[at + 2] != want.r;
    }
  Check(wrong == 0, std::to_string(wrong) + " icon pixels differ from the program's picture");
  bool opaque = true;
  // The mask is one bit per pixel, 4 bytes a row, after the colours; a set bit would let the
  // background through, so all of it must be zero.
  for (std::size_t i = 40 + 32 * 32 * 3; i < d.size(); ++i) opaque = opaque && d[i] == 0;
  Check(opaque, "icon mask makes some pixels transparent");
}

// Tags open and close in order; the loader refuses the program otherwise.
bool WellFormed(const std::string& xml) {
  // The names of the elements opened and not yet closed, innermost last. A closing tag must name
  // the last one, and none may be left at the end.
  std::vector<std::string> open;
  for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    if (xml.compare(at, 4, "<!--") == 0) {
      at = xml.find("-->", at);
      if (at == std::string::npos) return false;
      continue;
    }
    const std::size_t close = xml.find('>', at);
    if (close == std::string::npos) return false;
    const std::string tag = xml.substr(at + 1, close - at - 1);
    // Declarations such as <?xml ...?> and elements that close themselves open nothing.
    if (tag.empty() || tag[0] == '?' || tag.back() == '/') continue;
    std::string name = tag.substr(tag[0] == '/' ? 1 : 0);
    // Cuts the attributes off, so that an opening tag and its closing tag leave the same name.
    name = name.substr(0, name.find_first_of(" \t\r\n"));
    if (tag[0] != '/') open.push_back(name);
    else if (open.empty() || open.back() != name) return false;
    else open.pop_back();
  }
  return open.empty();
}

void CheckManifest(const std::vector<PeResource>& all, const std::string& version) {
  const PeResource* r = Find(all, kRtManifest, 1);
  Check(r != nullptr, "no manifest 1 (the one the loader reads)");
  if (!r) return;
  const std::string xml(r->data.begin(), r->data.end());
  // The text has to begin with the declaration itself; even a byte order mark before it is a
  // fault.
  Check(xml.starts_with("<?xml") && WellFormed(xml), "manifest is not well-formed XML");
  // Searched for byte by byte, line break and indentation included in the common controls entry.
  // Laying the manifest out differently therefore fails this check even if its meaning is
  // unchanged.
  const std::pair<const char*, std::string> needles[] = {
      {"its own identity and version",
       "<assemblyIdentity type=\"win32\" name=\"Talvesk\" version=\"" + version + "\""},
      {"common controls 6",
       "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"\n"
       "                        processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\""},
      {"per-monitor v2 DPI awareness, per-monitor as fallback",
       "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
       "PerMonitor</dpiAwareness>"},
      {"per-monitor DPI awareness before Windows 10 1703",
       "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"},
      {"Windows 7", "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>"},
      {"Windows 8", "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>"},
      {"Windows 8.1", "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>"},
      {"Windows 10 and 11", "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"},
      {"no elevation", "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"},
  };
  for (const auto& [what, text] : needles) Check(xml.find(text) != std::string::npos, "manifest lacks " + std::string(what));
  // Among the window settings, where the loader looks for it.
  const std::size_t settings = xml.find("<windowsSettings>"), settingsEnd = xml.find("</windowsSettings>");
  const std::size_t longPaths = xml.find(
      "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>");
  // `npos` is the largest value, so the two comparisons also fail when the opening tag or the
  // element is missing. Only a missing closing tag would pass them, hence the last condition.
  Check(settings < longPaths && longPaths < settingsEnd && settingsEnd != std::string::npos,
        "manifest does not declare paths past MAX_PATH (longPathAware among the window settings)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: check_resources PROGRAM.exe VERSION\n");
    // Wrong usage has a status of its own, apart from 1 for faults or a program whose resources
    // cannot be read.
    return 2;
  }
  std::string error;
  const std::optional<std::vector<PeResource>> all = ReadPeResources(argv[1], &error);
  if (!all) {
    std::printf("FAULT: %s\n", error.c_str());
    return 1;
  }
  for (const PeResource& r : *all)
    Check(r.language == kChinesePrc, "resource type " + std::to_string(r.type) + " id " + std::to_string(r.id) +
                                         " has language " + Hex(r.language) + ", not Chinese (PRC)");
  // The dialogs come from the program's tables, so one that is only in the executable is not
  // compared; its language is still checked above.
  for (const DialogTemplate& dialog : AfxProgramResources().dialogs) CheckDialog(*all, dialog);
  CheckPinnedStyles(*all);
  CheckStrings(*all);
  CheckVersion(*all, argv[2]);
  CheckIcon(*all);
  CheckManifest(*all, argv[2]);
  std::printf("%s: %zu resources, %d faults\n", argv[1], all->size(), faults);
  return faults == 0 ? 0 : 1;
}
