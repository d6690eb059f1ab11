#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/bridge.h"
#include "backend/profile_store.h"
#include "cli/command_context.h"
#include "model/device_module.h"

namespace kc::cli {

// The window's built-in profile, which the store does not hold.
inline constexpr std::string_view kBuiltInId = backend::kBuiltInProfileId;
inline constexpr std::string_view kBuiltInName = backend::kBuiltInProfileName;

// The configuration to write and where it came from.
struct Source {
    std::string text;
    std::optional<std::string> profileId;
    std::optional<std::string> profileName;
};

// The configuration that --profile or --file names, read and with its warnings shown; on failure the exit
// status, the reason said.
std::expected<std::pair<Source, model::ParseResult>, int> configSource(const CommandContext& context);

// Prints the issues of a configuration; answers whether it has an error.
bool reportIssues(const CommandContext& context, const std::vector<model::ValidationIssue>& issues);

void showWarnings(const CommandContext& context, const model::ParseResult& parsed);

// A file that is no text at all, or sets none of the settings, says nothing to check or write: it is
// refused as a configuration with errors is, so that it never puts the factory defaults on a drive. The
// exit status when it is refused, `pattern` said of it.
std::optional<int> refusedAsEmpty(const CommandContext& context, const std::string& file,
                                  const backend::CommandResult& read, const model::ParseResult& parsed,
                                  std::string_view pattern);

} // namespace kc::cli
