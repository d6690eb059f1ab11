/*
 * Matches the rows of a roster with the device's profiles and sorts them into loggers ready to be
 * written and problems. check_roster takes the rows that readRoster kept, resolves each profile
 * text through a map, and gives each row its own copy of the result. Such a row ends as exactly
 * one logger or one problem, and the problems join those from the reading, ordered by line.
 */
#include "backend/roster_check.h"

#include <algorithm>
#include <map>

#include "backend/profile_store.h"
#include "model/device_module.h"
#include "model/profile_names.h"

namespace kc::backend {

std::expected<RosterCheck, CommandError> check_roster(const std::string& deviceId, const std::string& text,
                                                      const HostServices& host) {
    RosterCheck check;
    RosterParse parsed = readRoster(text);
    check.problems = std::move(parsed.problems);
    const std::vector<RosterRow>* rows = &parsed.rows;
    const auto profiles = list_profiles(deviceId, host);
    if (!profiles) {
        return std::unexpected(profiles.error());
    }
    const model::DeviceModule& module = model::getDeviceModule();
    // Each profile is read and checked once, however many rows name it.
    struct Resolved {
        // Set when the profile cannot be used; its line stays 0, as the entry belongs to no single
        // row.
        std::optional<RosterError> problem;
        RosterLogger logger;
    };
    // The key is the profile as the row writes it, so a profile's id and its name make separate
    // entries.
    std::map<std::string, Resolved> byProfile;
    for (const RosterRow& row : *rows) {
        auto resolved = byProfile.find(row.profile);
        if (resolved == byProfile.end()) {
            Resolved found;
            std::vector<const ProfileSummary*> matches;
            for (const ProfileSummary& profile : *profiles) {
                // An id beats names: it replaces the matches collected so far and ends the search,
                // so giving the id settles which of several profiles with one name is meant.
                if (profile.id == row.profile) {
                    matches = {&profile};
                    break;
                }
                if (model::sameProfileName(profile.displayName, row.profile)) {
                    matches.push_back(&profile);
                }
            }
            // Filled only when a text was obtained; the branches that set a problem leave it
            // empty, which skips the validation.
            std::optional<std::string> loaded;
            if (matches.size() > 1) {
                found.problem = RosterError{RosterProblem::AmbiguousProfile, 0, row.profile, {}};
            } else if (matches.empty() && namesBuiltInProfile(row.profile)) {
                // Reached only when no saved profile matched, so a saved one that answers to the
                // same name goes first.
                found.logger.profileId = std::string(kBuiltInProfileId);
                found.logger.profileName = std::string(kBuiltInProfileName);
                loaded = module.getDefaultText();
            } else if (matches.empty()) {
                found.problem = RosterError{RosterProblem::UnknownProfile, 0, row.profile, {}};
            } else {
                found.logger.profileId = matches.front()->id;
                found.logger.profileName = matches.front()->displayName;
                auto read = load_profile(deviceId, matches.front()->id, host);
                if (read) {
                    loaded = std::move(*read);
                } else {
                    found.problem =
                        RosterError{RosterProblem::UnreadableProfile, 0, row.profile, read.error().message};
                }
            }
            if (loaded) {
                const model::ParseResult parsed = module.parse(*loaded);
                // The built-in text passes through the same validation as a saved one.
                if (model::hasErrors(module.validate(parsed.model))) {
                    found.problem = RosterError{RosterProblem::InvalidProfile, 0, row.profile, {}};
                } else {
                    // What write writes for the same configuration: the model's canonical text.
                    found.logger.text = module.serialize(parsed.model);
                }
            }
            resolved = byProfile.emplace(row.profile, std::move(found)).first;
        }
        // Each row naming the bad profile gets a copy with its own line: three rows with one
        // unknown profile give three problems.
        if (const std::optional<RosterError>& found = resolved->second.problem) {
            RosterError problem = *found;
            problem.line = row.line;
            check.problems.push_back(std::move(problem));
            continue;
        }
        // Copied, not moved, since later rows may need the same entry.
        RosterLogger logger = resolved->second.logger;
        logger.line = row.line;
        logger.volumeId = row.volumeId;
        logger.name = row.name.empty() ? std::nullopt : std::optional(row.name);
        check.loggers.push_back(std::move(logger));
    }
    // Told in the order of the file.
    std::ranges::stable_sort(check.problems, {}, &RosterError::line);
    return check;
}

// Both keys are present even with nothing to list: array() gives an empty array where a default
// value would be null.
nlohmann::ordered_json toAnswer(const RosterCheck& check) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    auto loggers = nlohmann::ordered_json::array();
    for (const RosterLogger& logger : check.loggers) {
        loggers.push_back(toAnswer(logger));
    }
    auto problems = nlohmann::ordered_json::array();
    for (const RosterError& problem : check.problems) {
        problems.push_back(toAnswer(problem));
    }
    record["loggers"] = std::move(loggers);
    record["problems"] = std::move(problems);
    return record;
}

} // namespace kc::backend
