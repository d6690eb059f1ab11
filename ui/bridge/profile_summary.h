#pragma once

#include "backend/profile_store.h"

namespace kc::ui {

// One entry of the profile list, as the profile store defines, encodes and decodes it
// (backend/profile_store.h): one type for the backend, the window and kalvorne-cli. The interface adds
// its own built-in "Default" entry (id "default", empty path, builtIn true, no update time).
using backend::ProfileSummary;

} // namespace kc::ui
