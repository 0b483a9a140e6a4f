#pragma once
// Moving a finished output into its target's place.

#include <string>
#include <system_error>

// Puts the file `replacement` in the place of `target` (UTF-8 names),
// replacing an existing target in one step. On POSIX a
// rename (the caller has already given the new file the target's mode and
// owner); on Windows an existing target is replaced with ReplaceFileW, so that
// the file keeps its security descriptor, attributes and creation time, and a
// missing one is made by a move. A target another program holds open so that
// it cannot go (Excel holds the workbooks it shows so) is refused with the
// system's sharing violation before anything is tried. False with `error`
// set when it fails; the target is then as it was and `replacement` still
// exists.
bool ReplaceTarget(const std::string& replacement, const std::string& target, std::error_code& error);

// Gives the file `from` the new name `to` in the same folder, never over an
// existing file, in one step: a file that appears under `to` meanwhile is
// never replaced. On POSIX renameat2 with RENAME_NOREPLACE, or where the file
// system lacks it a hard link and the old name's removal; on Windows
// MoveFileExW without MOVEFILE_REPLACE_EXISTING. False with `error` set when
// it fails, std::errc::file_exists when `to` exists; `from` is then as it was.
bool MoveToNewName(const std::string& from, const std::string& to, std::error_code& error);
