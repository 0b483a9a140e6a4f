/*
 * Splits the process's UTF-16 command line itself, ignoring main's parameters.
 */
#include "system/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "system/wide_text.h"

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  // Starts past the program's name; a failed split (null) yields no arguments.
  for (int i = 1; wide && i < count; ++i) arguments.push_back(Utf8Text(wide[i]));
  LocalFree(wide);
  return arguments;
}
