#include "system/live_file.h"

#include <windows.h>

#include "system/file_path.h"

bool MarkLive(int, const std::string&) { return true; }

bool RemoveUnlessLive(const std::string& name) { return DeleteFileW(FilePath(name).c_str()) != 0; }
