/*
 * Only a slash divides a POSIX path; backslashes and colons stay within names.
 */
#include "system/path_separators.h"

std::string_view PathSeparators() { return "/"; }
