#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <string_view>

#include "backend/roster.h"
#include "cli/cli_output.h"
#include "device/device_volume.h"
#include "model/drive_identity.h"
#include "model/fleet_run.h"

// The backend's answers to the commands that write, status, check and profiles send, read into what those
// commands use. A member missing or of another type reads as empty, as the window reads it.
namespace kc::cli {

// A text member, empty when it is none.
std::string textOf(const Json& value);
std::optional<std::string> optionalTextOf(const Json& record, const char* key);

// An answer of a shape the command does not give (profiles and the logger plugged in are read with the
// backend's own decoders), said; the exit status of a failure.
int unexpectedAnswer(Output& out, std::string_view command);

// find_device_volume.
model::DriveSighting sightingOf(const Json& answer);

// read_device_state, read with the device's own decoder: none for an answer of another shape.
std::optional<device::DeviceState> deviceStateOf(const Json& answer);

// What the device did with the settings on its drive, as status and loggers name it: "waiting" (CONFIG.TXT
// not yet taken), "taken" or "connected".
std::string_view stateName(const device::DeviceState& state);

// INFO.TXT's time for --json, as the bridge writes it: decimal seconds, or null.
Json infoTimeJson(const device::DeviceState& state);

// check_roster.
struct RosterProblemAnswer {
    backend::RosterProblem kind{};
    std::string line;
    std::string detail;
    std::string detail2;
};
struct RosterCheckAnswer {
    std::vector<RosterProblemAnswer> problems;
    Json loggers; // the rows, handed back to the hand-off as they are
};
RosterCheckAnswer rosterCheckOf(const Json& answer);

} // namespace kc::cli
