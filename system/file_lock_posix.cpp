/*
 * Answers without looking at the path, which stays unnamed here.
 */
#include "system/file_lock.h"

bool LockedByAnotherProgram(const std::string&) { return false; }
