#pragma once

#include "cli/command_context.h"

// The commands that only read: the profiles, a file's check, the drive's status and the journal.
namespace kc::cli {

int listProfiles(const CommandContext& context);
int checkFile(const CommandContext& context);
int showStatus(const CommandContext& context);
int printJournal(const CommandContext& context);

} // namespace kc::cli
