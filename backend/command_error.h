#pragma once

#include "platform/command_error.h"

namespace kc::backend {

// Commands fail with the same error type as the services below them.
using platform::CommandError;
using platform::errorOf;
using platform::ErrorValue;

} // namespace kc::backend
