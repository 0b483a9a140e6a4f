// Internal to the platform: the names the start-up derives from the executable's path.
#pragma once

#include "platform/cstring.h"

// The file name without its extension: "/usr/bin/Talvesk" and "C:\Talvesk.EXE" give
// "Talvesk".
CString AppNameFromPath(const char* path);
// The whole path with the file name's extension replaced by ".HLP" (or ".HLP" added
// when it has none); a point in a folder's name stays.
CString HelpFileFromPath(const char* path);
