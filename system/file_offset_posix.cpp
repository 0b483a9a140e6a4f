/*
 * Turns lseek's result, the new position or -1, into success or failure.
 */
#include "system/file_offset.h"

#include <unistd.h>

bool SeekTo(int fd, std::uint64_t offset) { return lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0; }
