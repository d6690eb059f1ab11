#pragma once

#include <string>
#include <string_view>

namespace kc::model {

// The order of the profile list: ascending by the display name's full Unicode lower case (root locale, a
// final capital sigma becoming the final small sigma), compared as UTF-8 bytes. Appends the key of
// `name` (valid UTF-8) to `out`, so that many keys can share one buffer.
void appendProfileOrderKey(std::string_view name, std::string& out);
std::string profileOrderKey(std::string_view name);

// Two display names are the same name when they read the same: compared after Unicode normalisation
// (NFC) and full case folding, so that "Café" typed with a combining accent and "CAFÉ" are one name.
// The key of `name` (valid UTF-8).
std::string profileNameKey(std::string_view name);
bool sameProfileName(std::string_view a, std::string_view b);

} // namespace kc::model
