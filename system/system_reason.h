#pragma once
// The system's reason for a failure, as the rest of a message.

#include <string>
#include <system_error>

// The words for `error` as one line of UTF-8 text. On POSIX the C library's
// (error.message()). On Windows a system error code's text is the system's
// own in the user's language (FormatMessageW), converted from UTF-16, its
// line breaks made spaces and its end trimmed: the C++ library gives it in
// the ANSI code page with a line break after it. Cannot fail: a code the
// system has no text for is given as its number.
std::string SystemReason(const std::error_code& error);
