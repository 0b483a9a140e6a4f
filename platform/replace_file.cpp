/*
 * Renames a file over its target, reporting failure without an exception.
 */
#include "platform/replace_file.h"

#include <filesystem>

bool ReplaceTarget(const std::string& replacement, const std::string& target, std::error_code& error) {
  std::filesystem::rename(replacement, target, error);
  return !error;
}
