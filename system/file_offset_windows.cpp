/*
 * Seeks with _lseeki64, whose -1 on failure becomes false.
 */
#include "system/file_offset.h"

#include <cstdio>
#include <io.h>

bool SeekTo(int fd, std::uint64_t offset) { return _lseeki64(fd, static_cast<long long>(offset), SEEK_SET) >= 0; }
