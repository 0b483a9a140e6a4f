// A ZIP archive of stored (uncompressed) entries with their right CRC-32s,
// for workbooks put together part by part in the tests and the fuzz target.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The bytes of an archive holding `parts` (name, content), in that order.
std::string StoredArchive(const std::vector<std::pair<std::string, std::string>>& parts);
