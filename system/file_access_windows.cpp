/*
 * Does nothing, so that callers need no branch for the platform.
 */
#include "system/file_access.h"

void TakeAccessOf(int, const std::string&) {}
