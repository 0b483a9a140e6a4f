/*
 * Reports unnamed files as unavailable: no descriptor, and naming fails with
 * operation_not_supported.
 */
#include "system/unnamed_file.h"

int OpenUnnamedFile(const std::string&) { return -1; }

bool NameUnnamedFile(int, const std::string&, std::error_code& error) {
  error = std::make_error_code(std::errc::operation_not_supported);
  return false;
}
