// Writes the Windows resource script of the program from the same resource data the
// other builds use, at build time:
//   write_win32_resources OUT.rc ICON_FOLDER MANIFEST
// The script holds the dialog templates, the string table (the program's strings and
// the platform's own), one icon group per icon of the program (each written as
// ICON_FOLDER/icon<id>.ico), the manifest and the version block, every one of them
// tagged with the program's language. Exit status 0 when written; 1 when the data
// or a file could not be written; 2 on a wrong command line.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "platform/resources.h"
#include "platform/xpm_image.h"
#include "resources/version.h"
#include "tools/dialog_styles.h"
#include "tools/icon_file.h"

namespace {

// The values the resource compiler and Windows give these names.
constexpr int kLangChinese = 0x04;
constexpr int kSublangChineseSimplified = 0x02;
constexpr int kVsVersionInfo = 1;
constexpr int kVsFfiFileFlagsMask = 0x3F;
constexpr int kVosWindows32 = 0x4;   // VOS__WINDOWS32
constexpr int kVftApp = 0x1;
constexpr int kRtManifest = 24;
constexpr int kProcessManifestId = 1;  // CREATEPROCESS_MANIFEST_RESOURCE_ID
constexpr int kLanguageId = kSublangChineseSimplified << 10 | kLangChinese;  // 0x0804
constexpr int kUnicodeCodePage = 1200;

// A string literal of the resource script: quotes doubled, backslashes escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += "\"\"";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out + "\"";
}

// "1.0.0.1" as "1,0,0,1"; empty when the version is not four numbers.
std::string VersionNumbers(const std::string& dotted) {
  std::istringstream in(dotted);
  std::string out;
  for (int part = 0; part < 4; ++part) {
    unsigned value;
    if (!(in >> value) || value > 0xFFFF) return {};
    out += (part ? "," : "") + std::to_string(value);
    if (part < 3 && in.get() != '.') return {};
  }
  return in.peek() == EOF ? out : std::string();
}

std::string Hex4(int value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04x", unsigned(value));
  return text;
}

std::string Hex(std::uint32_t value) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
  return text;
}

// A control's style in the script: the resource compiler starts every control from
// WS_CHILD | WS_VISIBLE, so a hidden one takes the visibility away again.
std::string StyleExpression(std::uint32_t style) {
  std::string out = Hex(style);
  if (!(style & win32::WS_VISIBLE)) out += " | NOT " + Hex(win32::WS_VISIBLE);
  return out;
}

// One DIALOGEX block; its controls in template order (the order Tab visits them),
// each with its whole style and its class by the number the dialog manager knows it
// by (windres would keep a class name as a string, where Microsoft's compiler
// writes the number).
void WriteDialog(std::ostream& rc, const DialogTemplate& dialog) {
  rc << dialog.id << " DIALOGEX " << dialog.x << ", " << dialog.y << ", " << dialog.cx << ", " << dialog.cy << "\n"
     << "STYLE " << Hex(win32::DialogStyle(dialog)) << "\n"
     << "EXSTYLE " << Hex(win32::DialogExStyle(dialog)) << "\n"
     << "CAPTION " << Quoted(dialog.caption) << "\n"
     << "FONT " << dialog.fontPointSize << ", " << Quoted(dialog.fontName) << ", " << win32::FW_NORMAL
     << ", 0, " << int(win32::DEFAULT_CHARSET) << "\n"
     << "BEGIN\n";
  for (const ControlTemplate& control : dialog.controls) {
    // A static icon control names its icon resource where others have their text.
    const std::string text = control.kind == ControlKind::Icon ? std::to_string(control.icon) : Quoted(control.text);
    rc << "  CONTROL " << text << ", " << control.id << ", 0x" << Hex4(win32::ClassOfKind(control.kind).atom) << ", "
       << StyleExpression(win32::ControlStyle(control)) << ", " << control.x << ", " << control.y << ", "
       << control.cx << ", " << control.cy << "\n";
  }
  rc << "END\n\n";
}

void WriteStringTable(std::ostream& rc, std::span<const StringResource> program,
                      std::span<const StringResource> platform) {
  rc << "STRINGTABLE\nBEGIN\n";
  for (const auto strings : {program, platform})
    for (const StringResource& s : strings) rc << "  " << s.id << ", " << Quoted(s.text) << "\n";
  rc << "END\n\n";
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out.flush());
}

void WriteVersionBlock(std::ostream& rc, const VersionResource& v, const std::string& numbers) {
  const std::string table = Hex4(kLanguageId) + Hex4(kUnicodeCodePage);  // "080404b0"
  const std::pair<const char*, const char*> values[] = {
      {"FileDescription", v.fileDescription}, {"FileVersion", v.fileVersion},
      {"InternalName", v.internalName},       {"OriginalFilename", v.originalFilename},
      {"ProductName", v.productName},         {"ProductVersion", v.productVersion},
  };
  rc << kVsVersionInfo << " VERSIONINFO\n"
     << "FILEVERSION " << numbers << "\n"
     << "PRODUCTVERSION " << numbers << "\n"
     << "FILEFLAGSMASK " << kVsFfiFileFlagsMask << "\n"
     << "FILEFLAGS 0\n"
     << "FILEOS " << kVosWindows32 << "\n"
     << "FILETYPE " << kVftApp << "\n"
     << "FILESUBTYPE 0\n"
     << "BEGIN\n"
     << "  BLOCK \"StringFileInfo\"\n  BEGIN\n    BLOCK \"" << table << "\"\n    BEGIN\n";
  for (const auto& [name, text] : values) rc << "      VALUE \"" << name << "\", " << Quoted(text) << "\n";
  rc << "    END\n  END\n"
     << "  BLOCK \"VarFileInfo\"\n  BEGIN\n"
     << "    VALUE \"Translation\", 0x" << std::hex << kLanguageId << std::dec << ", " << kUnicodeCodePage << "\n"
     << "  END\nEND\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: write_win32_resources OUT.rc ICON_FOLDER MANIFEST\n");
    return 2;
  }
  const std::string rcPath = argv[1], iconFolder = argv[2], manifest = argv[3];
  const ResourceScript& resources = AfxProgramResources();

  const std::string numbers = VersionNumbers(TALVESK_VERSION);
  if (numbers.empty()) {
    std::fprintf(stderr, "write_win32_resources: version \"%s\" is not four numbers\n", TALVESK_VERSION);
    return 1;
  }

  std::ostringstream rc;
  rc << "// Written by write_win32_resources from the program's resource data.\n"
     << "#pragma code_page(65001)\n\n"
     << "LANGUAGE " << kLangChinese << ", " << kSublangChineseSimplified << "\n\n";
  for (const DialogTemplate& dialog : resources.dialogs) WriteDialog(rc, dialog);
  WriteStringTable(rc, resources.strings, PlatformStrings());
  for (const IconResource& icon : resources.icons) {
    std::string error;
    const std::optional<RgbImage> image = ParseXpm(icon.rows, &error);
    if (!image) {
      std::fprintf(stderr, "write_win32_resources: icon %u: %s\n", icon.id, error.c_str());
      return 1;
    }
    const std::vector<std::uint8_t> bytes = IconFileBytes(*image);
    const std::string icoPath = iconFolder + "/icon" + std::to_string(icon.id) + ".ico";
    if (!WriteFile(icoPath, std::string(bytes.begin(), bytes.end()))) {
      std::fprintf(stderr, "write_win32_resources: cannot write %s\n", icoPath.c_str());
      return 1;
    }
    rc << icon.id << " ICON " << Quoted(icoPath) << "\n";
  }
  rc << kProcessManifestId << " " << kRtManifest << " " << Quoted(manifest) << "\n\n";
  WriteVersionBlock(rc, resources.version, numbers);

  if (!WriteFile(rcPath, rc.str())) {
    std::fprintf(stderr, "write_win32_resources: cannot write %s\n", rcPath.c_str());
    return 1;
  }
  return 0;
}
