/*
 * Empty bodies let callers make both calls on any system unconditionally.
 */
#include "system/binary_streams.h"

void ReadStandardInputAsBytes() {}

void WriteStandardOutputAsBytes() {}
