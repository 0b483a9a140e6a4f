#pragma once
// Whether a folder takes new files: the windowed planner asks where to save
// instead when the folder beside a list does not let it write there.

#include <string>

// True when the system refuses a new file in `folder` (UTF-8) for want of
// permission: access denied (a folder the user may only read), or a file
// system or medium that is read-only. Found by making a file there and
// removing it at once: unnamed where the system allows it (Linux's
// O_TMPFILE), else a hidden one removed as it closes (on Windows the system
// deletes it even if the process dies); nothing stays. False when a file can
// be made, and when it fails for another reason (no such folder), which is
// not the folder's refusal.
bool FolderRefusesNewFiles(const std::string& folder);
