/*
 * Leaves marking to the open handle and reports a failed DeleteFileW as false.
 */
#include "system/live_file.h"

#include <windows.h>

#include "system/wide_text.h"

bool MarkLive(int, const std::string&) { return true; }

bool RemoveUnlessLive(const std::string& name) { return DeleteFileW(WideText(name).c_str()) != 0; }
