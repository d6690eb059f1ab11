#pragma once

#include "cli/command_context.h"

namespace kc::cli {

// write: the configuration of --profile or --file, or each logger's of --roster, checked, then put on the
// drives one after another.
int writeDrives(const CommandContext& context);

} // namespace kc::cli
