#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace kc::backend {

// Fixed texts for failures that do not come from the operating system.
inline constexpr std::string_view kInvalidUtf8Text = "stream did not contain valid UTF-8";
inline constexpr std::string_view kOutOfMemoryText = "out of memory";
inline constexpr std::string_view kWriteZeroText = "failed to write whole buffer";

// The system's own description of an error code (errno on POSIX, GetLastError() on Windows), in
// English whatever locale the process has set, without a trailing line break.
std::string system_error_description(int code);

// "<description> (os error <code>)", the one form in which file and process failures are reported.
std::string system_error_text(int code);
std::string system_error_text(const std::error_code& error);

// The calling thread's last error code: errno on POSIX, GetLastError() on Windows.
int last_system_error_code();

// system_error_text(last_system_error_code()), read before anything else can change it.
std::string last_system_error_text();

} // namespace kc::backend
