#include "backend/profile_store.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "backend/file_io.h"
#include "backend/profile_folder.h"
#include "platform/system_error_text.h"
#include "platform/utf8.h"

namespace kc::backend {

using platform::decodeUtf8;
using platform::isValidUtf8;
using platform::systemErrorText;
using platform::utf16Lossy;
using platform::utf8Lossy;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextExtension = kProfileTextExtension;
constexpr std::string_view kMetaSuffix = kProfileMetaSuffix;

// A path is bytes on POSIX and UTF-16 on Windows. Either may hold what text cannot (path::u8string()
// would throw on Windows), so such parts become U+FFFD instead.
template <typename Unit> std::string nativeToText(std::basic_string_view<Unit> units) {
    if constexpr (sizeof(Unit) == 1) {
        return utf8Lossy(std::string_view(reinterpret_cast<const char*>(units.data()), units.size()));
    } else {
        static_assert(sizeof(Unit) == 2);
        return utf16Lossy(std::u16string_view(reinterpret_cast<const char16_t*>(units.data()), units.size()));
    }
}

std::string pathToText(const fs::path& path) {
    return nativeToText(std::basic_string_view<fs::path::value_type>(path.native()));
}

// The file stem as UTF-8 text, if it is text at all. A template so that only the branch of this system's
// path units is compiled.
template <typename Unit> std::optional<std::string> stemText(const std::basic_string<Unit>& stem) {
    if constexpr (sizeof(fs::path::value_type) == 1) {
        if (!isValidUtf8(std::string_view(stem))) {
            return std::nullopt;
        }
        return std::string(stem);
    } else {
        try {
            const std::u8string text = fs::path(stem).u8string();
            std::string bytes(reinterpret_cast<const char*>(text.data()), text.size());
            if (!isValidUtf8(bytes)) {
                return std::nullopt;
            }
            return bytes;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
}

std::unexpected<CommandError> failure(std::string message) {
    return std::unexpected(CommandError{std::move(message)});
}

std::optional<std::int64_t> secondsSinceEpoch(std::chrono::system_clock::time_point time) {
    if (time < std::chrono::system_clock::time_point{}) {
        return std::nullopt;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

bool isUnicodeWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string sortKey(const std::string& displayName) {
    // Lower case in the root locale changes nothing in ASCII but A-Z.
    if (std::ranges::all_of(displayName, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string key = displayName;
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return key;
    }
    std::string key;
    icu::UnicodeString::fromUTF8(displayName).toLower(icu::Locale::getRoot()).toUTF8String(key);
    return key;
}

// The name in metadata exactly as save_profile writes it, {"displayName":"..."}, when it holds nothing
// that JSON escapes: then the bytes between the quotes are the name, and no parser is needed.
std::optional<std::string_view> displayNameAsWritten(std::string_view content) {
    constexpr std::string_view kHead = R"({"displayName":")";
    constexpr std::string_view kTail = R"("})";
    if (content.size() < kHead.size() + kTail.size() || !content.starts_with(kHead) ||
        !content.ends_with(kTail)) {
        return std::nullopt;
    }
    const std::string_view name = content.substr(kHead.size(), content.size() - kHead.size() - kTail.size());
    for (const char c : name) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) {
            return std::nullopt;
        }
    }
    return name;
}

std::optional<std::string> storedDisplayName(const std::optional<std::string>& content) {
    // Metadata that is not text, huge, or not a regular file, is just unusable.
    if (!content || !isValidUtf8(*content)) {
        return std::nullopt;
    }
    if (const auto name = displayNameAsWritten(*content)) {
        return std::string(*name);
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

// Nothing for a file whose stem is not text: no id could address it, and a stand-in id would make
// loading, saving and deleting act on some other profile's files. "..txt" has the id "." and, on
// systems that allow them in names, "a:b.txt" one with a drive separator: ids that every other command
// refuses, so they are no profiles either. `folderText` ends in a separator.
std::optional<ProfileSummary> summaryOfListedFile(const std::string& folderText,
                                                  const ListedProfileFile& file) {
    auto id = stemText(file.stem);
    if (!id || !isPlainFileName(*id)) {
        return std::nullopt;
    }
    ProfileSummary summary;
    summary.displayName = storedDisplayName(file.metadata).value_or(*id);
    summary.path.reserve(folderText.size() + id->size() + kTextExtension.size());
    summary.path.append(folderText).append(*id).append(kTextExtension);
    summary.id = std::move(*id);
    summary.builtIn = false;
    if (file.modifiedSeconds && *file.modifiedSeconds >= 0) {
        summary.updatedAt = std::to_string(*file.modifiedSeconds);
    }
    return summary;
}

bool fileNameTaken(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path textFile(const fs::path& folder, const std::string& id) {
    return folder / pathFromUtf8(id + std::string(kTextExtension));
}

fs::path metaFile(const fs::path& folder, const std::string& id) {
    return folder / pathFromUtf8(id + std::string(kMetaSuffix));
}

// A new id must not overwrite another profile; a taken one moves on to the next free second so that
// the id keeps its documented form.
std::string freeProfileId(const fs::path& folder, std::string_view displayName,
                          std::chrono::system_clock::time_point now) {
    const std::string prefix = "config-" + profileSlug(displayName) + "-";
    std::int64_t seconds = secondsSinceEpoch(now).value_or(0);
    for (;;) {
        std::string id = prefix + std::to_string(seconds);
        if (!fileNameTaken(textFile(folder, id)) && !fileNameTaken(metaFile(folder, id))) {
            return id;
        }
        ++seconds;
    }
}

std::optional<CommandError> refusedIds(std::string_view deviceId, const std::string* profileId) {
    if (!isPlainFileName(deviceId)) {
        return CommandError{"Invalid device id."};
    }
    if (profileId != nullptr && !isPlainFileName(*profileId)) {
        return CommandError{"Invalid profile id."};
    }
    return std::nullopt;
}

} // namespace

std::optional<int> createFolderChain(const fs::path& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    auto failure = makeFolder(folder);
    if (!failure) {
        return std::nullopt;
    }
    if (failure->parentMissing && folder.has_relative_path() && folder.parent_path() != folder) {
        if (const auto parent = createFolderChain(folder.parent_path())) {
            return parent;
        }
        failure = makeFolder(folder);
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

nlohmann::ordered_json toAnswer(const ProfileSummary& summary) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["id"] = summary.id;
    record["displayName"] = summary.displayName;
    record["path"] = summary.path;
    record["builtIn"] = summary.builtIn;
    record["updatedAt"] = summary.updatedAt ? nlohmann::ordered_json(*summary.updatedAt) : nullptr;
    return record;
}

bool isPlainFileName(std::string_view value) {
    return !value.empty() && value != "." && value != ".." &&
           value.find_first_of("/\\:") == std::string_view::npos &&
           value.find('\0') == std::string_view::npos;
}

std::expected<fs::path, CommandError> roamingConfigFolder(const HostServices& host) {
    fs::path base;
    if (auto appData = host.environment("APPDATA")) {
        base = pathFromUtf8(*appData);
    } else if (auto home = host.environment("HOME")) {
        base = pathFromUtf8(*home) / "AppData" / "Roaming";
    } else if (auto userProfile = host.environment("USERPROFILE")) {
        base = pathFromUtf8(*userProfile) / "AppData" / "Roaming";
    } else {
        return failure(std::string(kNoAppDataText));
    }
    return base / "KalvorneConfig";
}

std::expected<fs::path, CommandError> profile_folder(std::string_view deviceId, const HostServices& host) {
    auto config = configFolder(host);
    if (!config) {
        return std::unexpected(config.error());
    }
    fs::path folder = *config / "profiles" / pathFromUtf8(deviceId);
    if (const auto code = createFolderChain(folder)) {
        return failure(systemErrorText(*code));
    }
    return folder;
}

std::string profileSlug(std::string_view displayName) {
    std::string slug;
    while (!displayName.empty()) {
        char32_t c = 0;
        std::size_t length = decodeUtf8(displayName, &c);
        if (length == 0) {
            displayName.remove_prefix(1);
            continue;
        }
        displayName.remove_prefix(length);
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            slug.push_back(static_cast<char>(c));
        } else if (c >= 'A' && c <= 'Z') {
            slug.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (isUnicodeWhiteSpace(c)) {
            slug.push_back('-');
        }
    }
    return slug.empty() ? "profile" : slug;
}

std::string new_profile_id(std::string_view displayName, std::chrono::system_clock::time_point now) {
    return "config-" + profileSlug(displayName) + "-" + std::to_string(secondsSinceEpoch(now).value_or(0));
}

std::expected<std::vector<ProfileSummary>, CommandError> list_profiles(const std::string& deviceId,
                                                                       const HostServices& host) {
    if (auto refused = refusedIds(deviceId, nullptr)) {
        return std::unexpected(*refused);
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    // Shared: a save of a second running copy never shows half done, new text beside old metadata.
    const auto lock = FolderLock::acquire(*folder, false);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    auto files = listProfileFiles(*folder);
    if (!files) {
        return std::unexpected(files.error());
    }
    // Every profile's path is the folder's, a separator and its file name.
    const std::string folderText = pathToText(*folder / fs::path());
    std::vector<std::pair<std::string, ProfileSummary>> keyed;
    keyed.reserve(files->size());
    for (const ListedProfileFile& file : *files) {
        if (auto summary = summaryOfListedFile(folderText, file)) {
            std::string key = sortKey(summary->displayName);
            keyed.emplace_back(std::move(key), std::move(*summary));
        }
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
    if (auto refused = refusedIds(deviceId, profileId ? &*profileId : nullptr)) {
        return std::unexpected(*refused);
    }
    // A profile that could be saved but never loaded again is refused at once.
    if (text.size() > kTextFileLimit) {
        return failure(fileTooLargeText(kTextFileLimit));
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    // Exclusive from choosing the id to the last rename: two running copies never pick the same new
    // id, and one save's text is never paired with another's metadata.
    const auto lock = FolderLock::acquire(*folder, true);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    const std::string id = profileId ? *profileId : freeProfileId(*folder, displayName, host.now());
    const fs::path textPath = textFile(*folder, id);
    const fs::path metaPath = metaFile(*folder, id);
    nlohmann::ordered_json meta = nlohmann::ordered_json::object();
    meta["displayName"] = displayName;
    const std::string metaText = meta.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    // Both files are written in full under names of their own first; only then do they take their
    // places, so a failure at any step leaves the profile as it was.
    const auto textTemporary = writeTemporaryFile(*folder, text);
    if (!textTemporary) {
        return std::unexpected(textTemporary.error());
    }
    const auto metaTemporary = writeTemporaryFile(*folder, metaText);
    if (!metaTemporary) {
        removeQuietly(*textTemporary);
        return std::unexpected(metaTemporary.error());
    }
    // The metadata goes first: its name is the longer one, so a name too long for the file system
    // fails here, before anything changed. Should the text's rename fail after all, the old
    // metadata (small, read beforehand) is put back.
    const auto oldMeta = readRegularFile(metaPath, kMetadataFileLimit);
    if (auto renamed = renameOver(*metaTemporary, metaPath); !renamed) {
        removeQuietly(*metaTemporary);
        removeQuietly(*textTemporary);
        return std::unexpected(renamed.error());
    }
    if (auto renamed = renameOver(*textTemporary, textPath); !renamed) {
        removeQuietly(*textTemporary);
        if (oldMeta) {
            (void)replaceFile(metaPath, *oldMeta);
        } else {
            removeQuietly(metaPath);
        }
        return std::unexpected(renamed.error());
    }
    const auto seconds = secondsSinceEpoch(host.now());
    return ProfileSummary{
        .id = id,
        .displayName = displayName,
        .path = pathToText(textPath),
        .builtIn = false,
        .updatedAt = seconds ? std::to_string(*seconds) : std::string(),
    };
}

std::expected<std::string, CommandError>
load_profile(const std::string& deviceId, const std::string& profileId, const HostServices& host) {
    if (auto refused = refusedIds(deviceId, &profileId)) {
        return std::unexpected(*refused);
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return readUtf8File(textFile(*folder, profileId));
}

std::expected<void, CommandError> delete_profile(const std::string& deviceId, const std::string& profileId,
                                                 const HostServices& host) {
    if (auto refused = refusedIds(deviceId, &profileId)) {
        return std::unexpected(*refused);
    }
    auto folder = profile_folder(deviceId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    const auto lock = FolderLock::acquire(*folder, true);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    // Only files go; a folder that happens to carry a profile's file name is left alone.
    for (const fs::path& file : {textFile(*folder, profileId), metaFile(*folder, profileId)}) {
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
