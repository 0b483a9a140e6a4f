#include "system/console_text.h"

#include <unistd.h>

bool WriteText(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

bool InputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

// A terminal belongs to the shell that started the program, and stays.
void AwaitKeyInOwnConsole(std::string_view) {}
