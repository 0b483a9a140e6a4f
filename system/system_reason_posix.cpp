/*
 * Takes the reason from the error's own category, through its message().
 */
#include "system/system_reason.h"

std::string SystemReason(const std::error_code& error) { return error.message(); }
