/*
 * Compares by name alone; an empty name gives false.
 */
#include "system/same_file.h"

#include <filesystem>
#include <system_error>

#include "system/file_path.h"

bool IsSameFile(int, const std::string& inputName, const std::string& target) {
  std::error_code error;
  // A missing file sets `error` rather than throwing.
  return !target.empty() && !inputName.empty() &&
         std::filesystem::equivalent(FilePath(inputName), FilePath(target), error) && !error;
}
