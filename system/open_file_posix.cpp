/*
 * Hands its arguments straight to open, which uses the mode only when creating.
 */
#include "system/open_file.h"

#include <fcntl.h>

int OpenFile(const std::string& name, int flags, int mode) { return open(name.c_str(), flags, mode); }
