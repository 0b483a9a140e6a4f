/*
 * Opens an unnamed temporary file, which the caller closes with fclose().
 */
#include "platform/scratch_file.h"

std::FILE* OpenScratchFile() { return std::tmpfile(); }
