/*
 * Switches the descriptor under each stream, so call before that stream's first use.
 */
#include "system/binary_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void ReadStandardInputAsBytes() { _setmode(_fileno(stdin), _O_BINARY); }

void WriteStandardOutputAsBytes() { _setmode(_fileno(stdout), _O_BINARY); }
