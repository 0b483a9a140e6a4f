#pragma once
// A file for text that is gathered while it is written and read back after.

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

// The folder scratch files are made in, as UTF-8: on POSIX the one TMPDIR
// names, else /tmp; on Windows the user's temporary folder (as GetTempPathW
// finds it: TMP, TEMP, ...), past MAX_PATH too. Empty when Windows gives none.
// Cannot fail.
std::string ScratchFolderName();

// What a user sets to choose that folder ("TMPDIR", or "TMP" on Windows).
std::string_view ScratchFolderSetting();

// A new, empty file in that folder, open for writing and reading, with no
// name anyone else can open, removed by the system when it is closed (or the
// process ends). On POSIX unnamed from the start where the file system allows
// it (O_TMPFILE), else named and removed at once; on Windows opened to be
// deleted on close (Windows' own tmpfile() makes its files in the root of the
// drive, where a user may not write). Nullptr with `error` set when none can
// be made.
std::FILE* OpenScratchFile(std::error_code& error);
