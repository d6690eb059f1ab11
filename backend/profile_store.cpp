#include "backend/profile_store.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "backend/file_io.h"
#include "backend/system_error_text.h"
#include "backend/utf8.h"

namespace kc::backend {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextExtension = ".txt";
constexpr std::string_view kMetaSuffix = ".meta.json";

// A path is bytes on POSIX and UTF-16 on Windows. Either may hold what text cannot (path::u8string()
// would throw on Windows), so such parts become U+FFFD instead.
template <typename Unit> std::string native_to_text(std::basic_string_view<Unit> units) {
    if constexpr (sizeof(Unit) == 1) {
        return utf8_lossy(std::string_view(reinterpret_cast<const char*>(units.data()), units.size()));
    } else {
        static_assert(sizeof(Unit) == 2);
        return utf16_lossy(
            std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), units.size()));
    }
}

std::string path_to_text(const fs::path& path) {
    return native_to_text(std::basic_string_view<fs::path::value_type>(path.native()));
}

// The file stem as UTF-8 text, if it is text at all.
std::optional<std::string> stem_text(const fs::path& fileName) {
    try {
        const std::u8string stem = fileName.stem().u8string();
        std::string bytes(reinterpret_cast<const char*>(stem.data()), stem.size());
        if (!is_valid_utf8(bytes)) {
            return std::nullopt;
        }
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::unexpected<CommandError> failure(std::string message) {
    return std::unexpected(CommandError{std::move(message)});
}

// Like mkdir -p, but reports the error code of the component that could not be made, as the system
// gives it.
std::optional<int> create_folder_chain(const fs::path& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    auto failure = make_folder(folder);
    if (!failure) {
        return std::nullopt;
    }
    if (failure->parentMissing && folder.has_relative_path() && folder.parent_path() != folder) {
        if (const auto parent = create_folder_chain(folder.parent_path())) {
            return parent;
        }
        failure = make_folder(folder);
        if (!failure) {
            return std::nullopt;
        }
    }
    std::error_code ignored;
    if (fs::is_directory(folder, ignored)) {
        return std::nullopt;
    }
    return failure->code;
}

std::optional<std::int64_t> seconds_since_epoch(std::chrono::system_clock::time_point time) {
    if (time < std::chrono::system_clock::time_point{}) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

bool is_unicode_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string sort_key(const std::string& displayName) {
    std::string key;
    icu::UnicodeString::fromUTF8(displayName).toLower(icu::Locale::getRoot()).toUTF8String(key);
    return key;
}

std::optional<std::string> stored_display_name(const fs::path& metaFile) {
    auto content = read_utf8_file(metaFile);
    if (!content) {
        return std::nullopt;
    }
    // JSON text has no byte-order mark; a file that starts with one is not metadata we wrote.
    if (content->starts_with("\xEF\xBB\xBF")) {
        return std::nullopt;
    }
    const auto document = nlohmann::json::parse(*content, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto name = document.find("displayName");
    if (name == document.end() || !name->is_string()) {
        return std::nullopt;
    }
    return name->get<std::string>();
}

std::optional<std::string> modification_time_text(const fs::path& file) {
    const auto seconds = modification_seconds(file);
    if (!seconds || *seconds < 0) {
        return std::nullopt;
    }
    return std::to_string(*seconds);
}

// Nothing for a file whose stem is not text: no id could address it, and a stand-in id would make
// loading, saving and deleting act on some other profile's files.
std::optional<ProfileSummary> summary_of_listed_file(const fs::path& folder, const fs::path& fileName) {
    auto id = stem_text(fileName);
    if (!id) {
        return std::nullopt;
    }
    ProfileSummary summary;
    summary.id = std::move(*id);
    fs::path metaFile = folder / fileName.stem();
    metaFile += kMetaSuffix;
    summary.displayName = stored_display_name(metaFile).value_or(summary.id);
    const fs::path textFile = folder / fileName;
    summary.path = path_to_text(textFile);
    summary.builtIn = false;
    summary.updatedAt = modification_time_text(textFile);
    return summary;
}

bool file_name_taken(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path text_file(const fs::path& folder, const std::string& id) {
    return folder / path_from_utf8(id + std::string(kTextExtension));
}

fs::path meta_file(const fs::path& folder, const std::string& id) {
    return folder / path_from_utf8(id + std::string(kMetaSuffix));
}

// A new id must not overwrite another profile; a taken one moves on to the next free second so that
// the id keeps its documented form.
std::string free_profile_id(const fs::path& folder, std::string_view displayName,
                            std::chrono::system_clock::time_point now) {
    const std::string prefix = "config-" + profile_slug(displayName) + "-";
    std::int64_t seconds = seconds_since_epoch(now).value_or(0);
    for (;;) {
        std::string id = prefix + std::to_string(seconds);
        if (!file_name_taken(text_file(folder, id)) && !file_name_taken(meta_file(folder, id))) {
            return id;
        }
        ++seconds;
    }
}

std::optional<CommandError> refused_ids(std::string_view deviceId, const std::string* profileId) {
    if (!is_plain_file_name(deviceId)) {
        return CommandError{"Invalid device id."};
    }
    if (profileId != nullptr && !is_plain_file_name(*profileId)) {
        return CommandError{"Invalid profile id."};
    }
    return std::nullopt;
}

} // namespace

nlohmann::ordered_json to_answer(const ProfileSummary& summary) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = summary.id;
    record["displayName"] = summary.displayName;
    record["path"] = summary.path;
    record["builtIn"] = summary.builtIn;
    record["updatedAt"] = summary.updatedAt ? nlohmann::ordered_json(*summary.updatedAt) : nullptr;
    return record;
}

bool is_plain_file_name(std::string_view value) {
    return !value.empty() && value != "." && value != ".." &&
           value.find_first_of("/\\:") == std::string_view::npos &&
           value.find('\0') == std::string_view::npos;
}

std::expected<fs::path, CommandError> profile_folder(std::string_view deviceId, const HostServices& host) {
    fs::path base;
    if (auto appData = host.environment("APPDATA")) {
        base = path_from_utf8(*appData);
    } else if (auto home = host.environment("HOME")) {
        base = path_from_utf8(*home) / "AppData" / "Roaming";
    } else if (auto userProfile = host.environment("USERPROFILE")) {
        base = path_from_utf8(*userProfile) / "AppData" / "Roaming";
    } else {
        return failure(std::string(kNoAppDataText));
    }
    fs::path folder = base / "KalvorneConfig" / "profiles" / path_from_utf8(deviceId);
    if (const auto code = create_folder_chain(folder)) {
        return failure(system_error_text(*code));
    }
    return folder;
}

std::string profile_slug(std::string_view displayName) {
    std::string slug;
    while (!displayName.empty()) {
        char32_t c = 0;
        std::size_t length = decode_utf8(displayName, &c);
        if (length == 0) {
            displayName.remove_prefix(1);
            continue;
        }
        displayName.remove_prefix(length);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            slug.push_back(static_cast<char>(c));
        } else if (c >= 'A' && c <= 'Z') {
            slug.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (is_unicode_white_space(c)) {
            slug.push_back('-');
        }
    }
    return slug.empty() ? "profile" : slug;
}

std::string new_profile_id(std::string_view displayName, std::chrono::system_clock::time_point now) {
    return "config-" + profile_slug(displayName) + "-" + std::to_string(seconds_since_epoch(now).value_or(0));
}

std::expected<std::vector<ProfileSummary>, CommandError> list_profiles(const std::string& deviceId,
                                                                       const HostServices& host) {
    if (auto refused = refused_ids(deviceId, nullptr)) {
        return std::unexpected(*refused);
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    std::error_code error;
    fs::directory_iterator entry(*folder, error);
    std::vector<std::pair<std::string, ProfileSummary>> keyed;
    for (;;) {
        if (error) {
            return failure(system_error_text(error));
        }
        if (entry == fs::directory_iterator()) {
            break;
        }
        const fs::path fileName = entry->path().filename();
        if (fileName.extension() == fs::path(kTextExtension)) {
            auto summary = summary_of_listed_file(*folder, fileName);
            // "..txt" has the id "." and, on systems that allow them in names, "a:b.txt" one with a
            // drive separator: ids that every other command refuses, so they are no profiles.
            if (summary && is_plain_file_name(summary->id)) {
                std::string key = sort_key(summary->displayName);
                keyed.emplace_back(std::move(key), std::move(*summary));
            }
        }
        entry.increment(error);
    }
    // Equal keys keep the listing's order. (std::stable_sort trips a deprecation warning in clang with
    // this standard library, so the order is made total with the position instead.)
    std::vector<std::size_t> order(keyed.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::ranges::sort(order, [&keyed](std::size_t a, std::size_t b) {
        return std::tie(keyed[a].first, a) < std::tie(keyed[b].first, b);
    });
    std::vector<ProfileSummary> summaries;
    summaries.reserve(keyed.size());
    for (const std::size_t index : order) {
        summaries.push_back(std::move(keyed[index].second));
    }
    return summaries;
}

std::expected<ProfileSummary, CommandError>
save_profile(const std::string& deviceId, const std::string& displayName, const std::string& text,
             const std::optional<std::string>& profileId, const HostServices& host) {
    if (auto refused = refused_ids(deviceId, profileId ? &*profileId : nullptr)) {
        return std::unexpected(*refused);
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    const std::string id = profileId ? *profileId : free_profile_id(*folder, displayName, host.now());
    const fs::path textPath = text_file(*folder, id);
    if (auto written = replace_file(textPath, text); !written) {
        return std::unexpected(written.error());
    }
    nlohmann::ordered_json meta = nlohmann::ordered_json::object();
    meta["displayName"] = displayName;
    const std::string metaText = meta.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (auto written = replace_file(meta_file(*folder, id), metaText); !written) {
        return std::unexpected(written.error());
    }
    const auto seconds = seconds_since_epoch(host.now());
    return ProfileSummary{
        .id = id,
        .displayName = displayName,
        .path = path_to_text(textPath),
        .builtIn = false,
        .updatedAt = seconds ? std::to_string(*seconds) : std::string(),
    };
}

std::expected<std::string, CommandError>
load_profile(const std::string& deviceId, const std::string& profileId, const HostServices& host) {
    if (auto refused = refused_ids(deviceId, &profileId)) {
        return std::unexpected(*refused);
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return read_utf8_file(text_file(*folder, profileId));
}

std::expected<void, CommandError> delete_profile(const std::string& deviceId, const std::string& profileId,
                                                 const HostServices& host) {
    if (auto refused = refused_ids(deviceId, &profileId)) {
        return std::unexpected(*refused);
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    // Only files go; a folder that happens to carry a profile's file name is left alone.
    for (const fs::path& file : {text_file(*folder, profileId), meta_file(*folder, profileId)}) {
        std::error_code ignored;
        if (!fs::is_directory(fs::symlink_status(file, ignored))) {
            fs::remove(file, ignored);
        }
    }
    return {};
}

std::expected<ProfileSummary, CommandError> import_profile(const std::string& deviceId,
                                                           const std::string& displayName,
                                                           const std::string& text,
                                                           const HostServices& host) {
    return save_profile(deviceId, displayName, text, std::nullopt, host);
}

} // namespace kc::backend
