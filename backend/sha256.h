#pragma once

#include <string>
#include <string_view>

namespace kc::backend {

// SHA-256 of the bytes, as 64 lower-case hexadecimal digits. The journal records it so that what went
// onto a drive can be matched with a profile or a file later.
std::string sha256Hex(std::string_view bytes);

} // namespace kc::backend
