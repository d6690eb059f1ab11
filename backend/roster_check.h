#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"
#include "backend/host_services.h"
#include "backend/roster.h"

namespace kc::backend {

// A roster checked whole: each row's profile found (by id, or by display name compared as
// model::sameProfileName does, as write --profile finds it; "default" or "Default" is the built-in one),
// read and validated. `problems` lists every row that cannot be written, with its line; a roster with
// problems is written to no drive.
struct RosterCheck {
    std::vector<RosterLogger> loggers;
    std::vector<RosterError> problems;
};

// check_roster: the roster file's text for the device's profiles. Fails only when the profiles cannot be
// listed.
std::expected<RosterCheck, CommandError> check_roster(const std::string& deviceId, const std::string& text,
                                                      const HostServices& host);

// Bridge encoding: loggers (toAnswer of each), problems (toAnswer of each).
nlohmann::ordered_json toAnswer(const RosterCheck& check);

} // namespace kc::backend
