/*
 * Flushes a file through the C runtime's _commit; folders get no call.
 */
#include "system/sync_file.h"

#include <io.h>

bool SyncFile(int fd) { return _commit(fd) == 0; }

void SyncFolder(const std::string&) {}
