#include "spreadsheet/xml_writer.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

// Whether a byte of a cell's text is written otherwise than as itself.
bool NeedsEscape(unsigned char c) { return c < 0x20 ? c != '\n' && c != '\t' : c == '&' || c == '<' || c == '>' || c == '_'; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Whether `text` holds _xHHHH_ from `at`, its underscore.
bool EscapeFormAt(std::string_view text, std::size_t at) {
  return at + 6 < text.size() && text[at + 1] == 'x' && IsHex(text[at + 2]) && IsHex(text[at + 3]) &&
         IsHex(text[at + 4]) && IsHex(text[at + 5]) && text[at + 6] == '_';
}

}  // namespace

void AppendCellText(std::string& out, std::string_view text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(c)) continue;
    if (c == '_' && !EscapeFormAt(text, i)) continue;
    out.append(text.substr(plain, i - plain));
    plain = i + 1;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: {
        char code[8];
        std::snprintf(code, sizeof code, "_x%04X_", c);
        out += code;
      }
    }
  }
  out.append(text.substr(plain));
}

void AppendXmlEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
}

// std::to_chars gives the shortest digits. A C++ library without it for
// doubles (the page's) takes the first of 15, 16 and 17 significant digits
// that reads back as the same double: the same number, if not always the same
// digits.
void AppendXmlNumber(std::string& out, double value) {
  std::array<char, 32> room;  // holds every double's text
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [end, error] = std::to_chars(room.data(), room.data() + room.size(), value);
  (void)error;
  out.append(room.data(), end);
#else
  int size = 0;
  for (int digits = 15; digits <= 17; ++digits) {
    size = std::snprintf(room.data(), room.size(), "%.*g", digits, value);
    if (std::strtod(room.data(), nullptr) == value) break;
  }
  out.append(room.data(), static_cast<std::size_t>(size));
#endif
}
