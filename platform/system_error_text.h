#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "model/translatable_text.h"

namespace kc::platform {

// Fixed texts for failures that do not come from the operating system; the programs show them in the
// user's language.
inline constexpr model::TextId kInvalidUtf8Text =
    KC_TRANSLATABLE("Platform", "stream did not contain valid UTF-8");
inline constexpr model::TextId kOutOfMemoryText = KC_TRANSLATABLE("Platform", "out of memory");
inline constexpr model::TextId kWriteZeroText = KC_TRANSLATABLE("Platform", "failed to write whole buffer");
inline constexpr model::TextId kNotRegularFileText =
    KC_TRANSLATABLE("Platform", "the file is not a regular file");

// The system's own description of an error code (errno on POSIX, GetLastError() on Windows), in
// English whatever locale the process has set, without a trailing line break.
std::string systemErrorDescription(int code);

// "<description> (os error <code>)", the one form in which file and process failures are reported.
std::string systemErrorText(int code);
std::string systemErrorText(const std::error_code& error);

// The calling thread's last error code: errno on POSIX, GetLastError() on Windows.
int lastSystemErrorCode();

// Whether the error code (as lastSystemErrorCode answers it) says that a pipe's other end was closed:
// whoever read from it has gone.
bool isClosedPipe(int code);

// systemErrorText(lastSystemErrorCode()), read before anything else can change it.
std::string lastSystemErrorText();

} // namespace kc::platform
