#include "platform/win32/dialog_template.h"

#include <string_view>

#include "platform/win32/win32_bridge.h"

namespace {

// Appends little-endian fields to a byte buffer, as the template's layout lists them.
class TemplateWriter {
 public:
  void Word(std::uint16_t value) {
    bytes_.push_back(std::uint8_t(value));
    bytes_.push_back(std::uint8_t(value >> 8));
  }
  void Dword(std::uint32_t value) {
    Word(std::uint16_t(value));
    Word(std::uint16_t(value >> 16));
  }
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  // A zero-terminated UTF-16 string.
  void Text(std::string_view utf8) {
    for (wchar_t c : Widen(utf8)) Word(std::uint16_t(c));
    Word(0);
  }
  // Each item of the template starts on a DWORD boundary.
  void AlignDword() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  std::vector<std::uint32_t> Finish() {
    AlignDword();
    std::vector<std::uint32_t> words(bytes_.size() / 4);
    for (std::size_t i = 0; i < words.size(); ++i)
      words[i] = std::uint32_t(bytes_[4 * i]) | std::uint32_t(bytes_[4 * i + 1]) << 8 |
                 std::uint32_t(bytes_[4 * i + 2]) << 16 | std::uint32_t(bytes_[4 * i + 3]) << 24;
    return words;
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

constexpr std::uint16_t kButtonAtom = 0x0080;
constexpr std::uint16_t kEditAtom = 0x0081;
constexpr std::uint16_t kStaticAtom = 0x0082;

}  // namespace

Win32ControlStyle StyleOfKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::Text: return {kStaticAtom, WS_CHILD | WS_GROUP | SS_LEFT};
    case ControlKind::Icon: return {kStaticAtom, WS_CHILD | SS_ICON};
    case ControlKind::GroupBox: return {kButtonAtom, WS_CHILD | BS_GROUPBOX};
    case ControlKind::Edit: return {kEditAtom, WS_CHILD | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL};
    case ControlKind::PushButton: return {kButtonAtom, WS_CHILD | BS_PUSHBUTTON};
    case ControlKind::DefPushButton: return {kButtonAtom, WS_CHILD | BS_DEFPUSHBUTTON};
  }
  return {kStaticAtom, WS_CHILD};
}

std::vector<std::uint32_t> BuildDialogTemplate(const DialogTemplate& dialog) {
  TemplateWriter out;
  // DLGTEMPLATEEX
  out.Word(1);       // dlgVer
  out.Word(0xFFFF);  // signature: the extended template
  out.Dword(0);      // helpID
  out.Dword(dialog.appWindow ? WS_EX_APPWINDOW : 0);
  out.Dword(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
  out.Word(std::uint16_t(dialog.controls.size()));
  out.Word(std::uint16_t(dialog.x));
  out.Word(std::uint16_t(dialog.y));
  out.Word(std::uint16_t(dialog.cx));
  out.Word(std::uint16_t(dialog.cy));
  out.Word(0);  // no menu
  out.Word(0);  // the dialog manager's own window class
  out.Text(dialog.caption);
  out.Word(std::uint16_t(dialog.fontPointSize));
  out.Word(FW_NORMAL);
  out.Byte(FALSE);  // not italic
  out.Byte(DEFAULT_CHARSET);
  out.Text(dialog.fontName);

  for (const ControlTemplate& control : dialog.controls) {
    const Win32ControlStyle kind = StyleOfKind(control.kind);
    std::uint32_t style = kind.style;
    if (control.style & kVisible) style |= WS_VISIBLE;
    if (control.style & kTabStop) style |= WS_TABSTOP;
    if (control.style & kNoPrefix) style |= SS_NOPREFIX;
    // DLGITEMTEMPLATEEX
    out.AlignDword();
    out.Dword(0);  // helpID
    out.Dword(0);  // exStyle
    out.Dword(style);
    out.Word(std::uint16_t(control.x));
    out.Word(std::uint16_t(control.y));
    out.Word(std::uint16_t(control.cx));
    out.Word(std::uint16_t(control.cy));
    out.Dword(std::uint32_t(control.id));
    out.Word(0xFFFF);  // the class by its atom
    out.Word(kind.classAtom);
    // An icon control gets its picture when the dialog starts (STM_SETICON), so that
    // it needs no resource in the executable.
    out.Text(control.kind == ControlKind::Icon ? "" : control.text);
    out.Word(0);  // no creation data
  }
  return out.Finish();
}
