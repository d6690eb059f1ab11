#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/command_error.h"
#include "backend/host_services.h"

namespace kc::backend {

struct ProfileSummary {
    std::string id;
    std::string displayName;
    std::string path;
    bool builtIn = false;
    std::optional<std::string> updatedAt; // decimal seconds since 1970; nullopt encodes as null
    bool operator==(const ProfileSummary&) const = default;
};

// Bridge encoding: id, displayName, path, builtIn, updatedAt.
nlohmann::ordered_json toAnswer(const ProfileSummary& summary);
nlohmann::ordered_json toAnswer(ProfileSummary&& summary);
// The decoders, for the programs that read these answers (the window, kalvorne-cli): nullopt for a value
// of any other shape, an absent updatedAt being none. A list is refused whole when one entry is wrong; a
// listing handed over (moved in) gives its strings to the records instead of copying them.
std::optional<ProfileSummary> profileSummaryFromAnswer(const nlohmann::ordered_json& value);
std::optional<std::vector<ProfileSummary>> profileListFromAnswer(nlohmann::ordered_json value);

// The id of the built-in "Default" profile, the device's default text, which both programs list before
// the saved ones; no saved profile has it.
inline constexpr std::string_view kBuiltInProfileId = "default";
inline constexpr std::string_view kBuiltInProfileName = "Default";
// Whether a profile asked for by id or by name (write --profile, a roster's row) that no saved profile
// answers to is the built-in one: its id, or its name as model::sameProfileName compares names.
bool namesBuiltInProfile(std::string_view idOrName);

inline constexpr std::string_view kNoAppDataText = "Cannot resolve APPDATA directory.";

// The folder that the environment variable `name` names: nullopt when the variable is not set, empty, or
// not an absolute path. A relative one would put the profiles and the journal wherever the program
// happened to be started, perhaps in a folder of the logger's own drive.
std::optional<std::filesystem::path> folderVariable(const HostServices& host, std::string_view name);

// <base>/KalvorneConfig, the folder of the profiles and of the journal of writes, as the system at hand
// places it; not created here. The window and kalvorne-cli both find it through this.
std::expected<std::filesystem::path, CommandError> configFolder(const HostServices& host);

// <base>/KalvorneConfig where the base folder is APPDATA, else HOME/AppData/Roaming, else
// USERPROFILE/AppData/Roaming: the place on Windows and macOS, and the one Linux used before.
std::expected<std::filesystem::path, CommandError> roamingConfigFolder(const HostServices& host);

// Like mkdir -p, but reports the error code of the component that could not be made, as the system
// gives it.
std::optional<int> createFolderChain(const std::filesystem::path& folder);

// <base>/KalvorneConfig/profiles/<deviceId>, created with its parents.
std::expected<std::filesystem::path, CommandError> profile_folder(std::string_view deviceId,
                                                                  const HostServices& host);

// "config-" + slug + "-" + seconds since 1970 (0 before that); a slug too long for the file names is
// shortened so that id + ".meta.json" stays within 255 bytes.
std::string new_profile_id(std::string_view displayName, std::chrono::system_clock::time_point now);
std::string profileSlug(std::string_view displayName);

// True when the value can be used as one plain file name inside the profile folder.
bool isPlainFileName(std::string_view value);

std::expected<std::vector<ProfileSummary>, CommandError> list_profiles(const std::string& deviceId,
                                                                       const HostServices& host);
// One profile without listing all. By id: its two files looked at directly; nullopt when it has no text
// file (an id that is no plain file name is refused). By name: the profiles whose display name is the
// same name as `name` (model::sameProfileName), in the listing's order, without their times and
// unsorted: only the names of the listing are read.
std::expected<std::optional<ProfileSummary>, CommandError>
profileWithId(const std::string& deviceId, const std::string& profileId, const HostServices& host);
std::expected<std::vector<ProfileSummary>, CommandError>
profilesNamed(const std::string& deviceId, const std::string& name, const HostServices& host);

std::expected<ProfileSummary, CommandError>
save_profile(const std::string& deviceId, const std::string& displayName, const std::string& text,
             const std::optional<std::string>& profileId, const HostServices& host);
std::expected<std::string, CommandError> load_profile(const std::string& deviceId,
                                                      const std::string& profileId, const HostServices& host);
std::expected<void, CommandError> delete_profile(const std::string& deviceId, const std::string& profileId,
                                                 const HostServices& host);
std::expected<ProfileSummary, CommandError> import_profile(const std::string& deviceId,
                                                           const std::string& displayName,
                                                           const std::string& text, const HostServices& host);

} // namespace kc::backend
