/*
 * Adds _O_BINARY to the caller's flags, so no caller has to.
 */
#include "system/open_file.h"

#include <fcntl.h>
#include <io.h>

#include "system/wide_text.h"

int OpenFile(const std::string& name, int flags, int mode) {
  return _wopen(WideText(name).c_str(), flags | _O_BINARY, mode);
}
