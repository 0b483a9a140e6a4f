/*
 * Writes the text's bytes unconverted; a short count returns false.
 */
#include "platform/console_text.h"

bool WriteText(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}
