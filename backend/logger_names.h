#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"
#include "backend/host_services.h"

namespace kc::backend {

// The names the user gave the loggers, each known by its drive's volume identity (the serial number or
// UUID that the journal records).
using LoggerNames = std::map<std::string, std::string, std::less<>>;

// <base>/KalvorneConfig/loggers.json, beside the profiles.
std::expected<std::filesystem::path, CommandError> loggerNamesFile(const HostServices& host);

// The names kept; a missing, unreadable or malformed file holds none, which is never a failure: a name
// only adorns what the program shows.
LoggerNames readLoggerNames(const HostServices& host);
// The name of the logger with that identity, if it has one.
std::optional<std::string> loggerName(const std::optional<std::string>& volumeId, const HostServices& host);

// The longest name kept, in bytes; longer ones are refused.
inline constexpr std::size_t kMaxLoggerNameBytes = 200;

// Gives the logger `volumeId` the name, or takes its name away (nullopt, or a name of blanks only). The
// file is replaced as a whole, as the profiles are. A file that held no names readable is kept beside it
// as loggers.json.unreadable rather than lost.
std::expected<void, CommandError> set_logger_name(const std::string& volumeId,
                                                  const std::optional<std::string>& name,
                                                  const HostServices& host);

// The file's text for the names: {"names": {"<volumeId>": "<name>", ...}}.
std::string loggerNamesText(const LoggerNames& names);
// The names in such a text; nullopt when it is no such text.
std::optional<LoggerNames> parseLoggerNames(std::string_view text);

// The name without the white space around it (Unicode's White_Space, as the window's name field trims);
// empty when it is white space only.
std::string trimmedLoggerName(std::string_view name);

nlohmann::ordered_json toAnswer(const LoggerNames& names);

} // namespace kc::backend
