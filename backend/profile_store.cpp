#include "backend/profile_store.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <utility>

#include "backend/file_io.h"
#include "backend/profile_folder.h"
#include "model/plain_text.h"
#include "model/profile_names.h"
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

bool isAscii(std::string_view bytes) {
    unsigned char seen = 0;
    for (const char c : bytes) {
        seen |= static_cast<unsigned char>(c);
    }
    return seen < 0x80;
}

bool isText(std::string_view bytes) {
    return isAscii(bytes) || isValidUtf8(bytes);
}

// The file stem as UTF-8 text, if it is text at all. A template so that only the branch of this system's
// path units is compiled.
template <typename Unit> std::optional<std::string> stemText(std::basic_string_view<Unit> stem) {
    if constexpr (sizeof(Unit) == 1) {
        if (!isText(stem)) {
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

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The name in metadata in the form save_profile writes, {"displayName":"..."}, read without a JSON
// parser, which would cost more than all the rest of a listing. The escapes are those a writer uses:
// the two-character ones, and "\u00" with two hex digits for a code point below 0x80. Anything else is
// left to the parser (nullopt). `content` is valid UTF-8.
std::optional<std::string> displayNameAsWritten(std::string_view content) {
    constexpr std::string_view kHead = R"({"displayName":")";
    constexpr std::string_view kTail = R"("})";
    if (content.size() < kHead.size() + kTail.size() || !content.starts_with(kHead) ||
        !content.ends_with(kTail)) {
        return std::nullopt;
    }
    const std::string_view quoted =
        content.substr(kHead.size(), content.size() - kHead.size() - kTail.size());
    std::string name;
    // Runs without an escape are copied whole; most names are one such run.
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20) {
            return std::nullopt;
        }
        if (c != '\\') {
            continue;
        }
        name.append(quoted.substr(runStart, i - runStart));
        if (++i == quoted.size()) {
            return std::nullopt;
        }
        switch (quoted[i]) {
        case '"':
        case '\\':
        case '/':
            name.push_back(quoted[i]);
            break;
        case 'b':
            name.push_back('\b');
            break;
        case 'f':
            name.push_back('\f');
            break;
        case 'n':
            name.push_back('\n');
            break;
        case 'r':
            name.push_back('\r');
            break;
        case 't':
            name.push_back('\t');
            break;
        case 'u': {
            if (quoted.size() - i < 5 || quoted[i + 1] != '0' || quoted[i + 2] != '0') {
                return std::nullopt;
            }
            const int high = hexDigitValue(quoted[i + 3]);
            const int low = hexDigitValue(quoted[i + 4]);
            if (high < 0 || high > 7 || low < 0) {
                return std::nullopt;
            }
            name.push_back(static_cast<char>(high * 16 + low));
            i += 4;
            break;
        }
        default:
            return std::nullopt;
        }
        runStart = i + 1;
    }
    name.append(quoted.substr(runStart));
    return name;
}

std::optional<std::string> storedDisplayName(std::optional<std::string_view> content) {
    // Metadata that is not text, huge, or not a regular file, is just unusable.
    if (!content || !isText(*content)) {
        return std::nullopt;
    }
    if (auto name = displayNameAsWritten(*content)) {
        return name;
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
void addListedFile(const std::string& folderText, const ListedProfileFile& file,
                   std::vector<ProfileSummary>& summaries) {
    auto id = stemText(file.stem);
    if (!id || !isPlainFileName(*id)) {
        return;
    }
    ProfileSummary& summary = summaries.emplace_back();
    if (auto name = storedDisplayName(file.metadata)) {
        summary.displayName = std::move(*name);
    } else {
        summary.displayName = *id;
    }
    summary.path.reserve(folderText.size() + id->size() + kTextExtension.size());
    summary.path.append(folderText).append(*id).append(kTextExtension);
    summary.id = std::move(*id);
    summary.builtIn = false;
    if (file.modifiedSeconds && *file.modifiedSeconds >= 0) {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), *file.modifiedSeconds).ptr;
        summary.updatedAt.emplace(std::begin(digits), end);
    }
}

constexpr std::size_t kHeadBytes = 2 * sizeof(std::uint64_t);

// Ascending by the lower-cased display name as UTF-8 bytes; equal names keep the listing's order.
std::vector<ProfileSummary> sortedByName(std::vector<ProfileSummary> summaries) {
    // The key's first sixteen bytes as two big-endian numbers, zero after its end: most comparisons end
    // there.
    struct Entry {
        std::uint64_t head;
        std::uint64_t next;
        std::string_view key;
        std::size_t index;
    };
    // All lower-cased names share one buffer; its views are taken once it is complete.
    std::string lowered;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    spans.reserve(summaries.size());
    for (const ProfileSummary& summary : summaries) {
        const std::size_t start = lowered.size();
        model::appendProfileOrderKey(summary.displayName, lowered);
        spans.emplace_back(start, lowered.size() - start);
    }
    std::vector<Entry> entries;
    entries.reserve(summaries.size());
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const std::string_view key(lowered.data() + spans[i].first, spans[i].second);
        std::uint64_t heads[2] = {0, 0};
        for (std::size_t b = 0; b < kHeadBytes; ++b) {
            heads[b / 8] = (heads[b / 8] << 8) | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0u);
        }
        entries.push_back({heads[0], heads[1], key, i});
    }
    // Heads that differ order their keys (a shorter key is padded with bytes that sort first); equal
    // heads leave it to the rest of the keys, and equal keys to the listing. (std::stable_sort trips a
    // deprecation warning in clang with this standard library, hence the index.)
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        if (a.next != b.next) {
            return a.next < b.next;
        }
        // Equal heads are equal bytes only where both keys reach past them (the padding looks like NUL).
        const bool bothLong = a.key.size() >= kHeadBytes && b.key.size() >= kHeadBytes;
        const std::size_t from = bothLong ? kHeadBytes : 0;
        if (const int order = a.key.substr(from).compare(b.key.substr(from)); order != 0) {
            return order < 0;
        }
        return a.index < b.index;
    });
    std::vector<ProfileSummary> sorted;
    sorted.reserve(summaries.size());
    for (const Entry& entry : entries) {
        sorted.push_back(std::move(summaries[entry.index]));
    }
    return sorted;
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

// The longest file name the systems take: NAME_MAX bytes on Linux and macOS, as many UTF-16 units on
// Windows (an id made here is ASCII, so both count alike).
constexpr std::size_t kMaxFileNameBytes = 255;

// "config-" + slug + "-" + seconds. A slug so long that the id's metadata file, its longest name, would
// pass the limit (a display name of some 220 letters) is cut to fit; the display name is stored whole.
std::string idOfSlug(std::string slug, std::int64_t seconds) {
    constexpr std::string_view kPrefix = "config-";
    const std::string digits = std::to_string(seconds);
    const std::size_t fixed = kPrefix.size() + 1 + digits.size() + kMetaSuffix.size();
    if (fixed + slug.size() > kMaxFileNameBytes) {
        slug.resize(kMaxFileNameBytes - fixed);
    }
    return std::string(kPrefix) + slug + "-" + digits;
}

// A new id must not overwrite another profile; a taken one moves on to the next free second so that
// the id keeps its documented form.
std::string freeProfileId(const fs::path& folder, std::string_view displayName,
                          std::chrono::system_clock::time_point now) {
    std::int64_t seconds = secondsSinceEpoch(now).value_or(0);
    for (;;) {
        std::string id = idOfSlug(profileSlug(displayName), seconds);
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

// The device's profile folder for a command, its ids checked first.
std::expected<fs::path, CommandError> checkedFolder(const std::string& deviceId, const std::string* profileId,
                                                    const HostServices& host) {
    if (auto refused = refusedIds(deviceId, profileId)) {
        return std::unexpected(*refused);
    }
    return profile_folder(deviceId, host);
}

// The device's profile folder for a command, its ids checked first, held under its lock (shared for
// reading, exclusive for a change) for as long as the result lives.
struct LockedFolder {
    fs::path path;
    FolderLock lock;
};

std::expected<LockedFolder, CommandError> lockedFolder(const std::string& deviceId,
                                                       const std::string* profileId, bool exclusive,
                                                       const HostServices& host) {
    auto folder = checkedFolder(deviceId, profileId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    auto lock = FolderLock::acquire(*folder, exclusive);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    return LockedFolder{std::move(*folder), std::move(*lock)};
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

nlohmann::ordered_json toAnswer(ProfileSummary&& summary) {
    // Built in place with the strings moved in: a long listing spends more on its answer than on its
    // files otherwise.
    nlohmann::ordered_json::object_t record;
    record.reserve(5);
    record.emplace_back("id", std::move(summary.id));
    record.emplace_back("displayName", std::move(summary.displayName));
    record.emplace_back("path", std::move(summary.path));
    record.emplace_back("builtIn", summary.builtIn);
    record.emplace_back("updatedAt", summary.updatedAt ? nlohmann::ordered_json(std::move(*summary.updatedAt))
                                                       : nlohmann::ordered_json(nullptr));
    return nlohmann::ordered_json(std::move(record));
}

nlohmann::ordered_json toAnswer(const ProfileSummary& summary) {
    return toAnswer(ProfileSummary(summary));
}

namespace {

// One answer's record, its strings moved out of `value`.
std::optional<ProfileSummary> summaryFrom(nlohmann::ordered_json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto text = [&](const char* key) -> std::string* {
        const auto found = value.find(key);
        return found != value.end() ? found->get_ptr<std::string*>() : nullptr;
    };
    std::string* id = text("id");
    std::string* name = text("displayName");
    std::string* path = text("path");
    const auto builtIn = value.find("builtIn");
    const auto updated = value.find("updatedAt");
    if (!id || !name || !path || builtIn == value.end() || !builtIn->is_boolean() ||
        (updated != value.end() && !updated->is_null() && !updated->is_string())) {
        return std::nullopt;
    }
    ProfileSummary summary{.id = std::move(*id),
                           .displayName = std::move(*name),
                           .path = std::move(*path),
                           .builtIn = builtIn->get<bool>(),
                           .updatedAt = std::nullopt};
    if (std::string* seconds = text("updatedAt")) {
        summary.updatedAt = std::move(*seconds);
    }
    return summary;
}

} // namespace

std::optional<ProfileSummary> profileSummaryFromAnswer(const nlohmann::ordered_json& value) {
    nlohmann::ordered_json copy = value;
    return summaryFrom(copy);
}

std::optional<std::vector<ProfileSummary>> profileListFromAnswer(nlohmann::ordered_json value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<ProfileSummary> list;
    list.reserve(value.size());
    for (nlohmann::ordered_json& entry : value) {
        auto summary = summaryFrom(entry);
        if (!summary) {
            return std::nullopt;
        }
        list.push_back(std::move(*summary));
    }
    return list;
}

bool isPlainFileName(std::string_view value) {
    if (value.empty() || value == "." || value == "..") {
        return false;
    }
    // One pass over the name: a listing asks this of every profile.
    return std::ranges::none_of(value, [](char c) { return c == '/' || c == '\\' || c == ':' || c == '\0'; });
}

std::optional<fs::path> folderVariable(const HostServices& host, std::string_view name) {
    const auto value = host.environment(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    fs::path folder = pathFromUtf8(*value);
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

std::expected<fs::path, CommandError> roamingConfigFolder(const HostServices& host) {
    fs::path base;
    if (auto appData = folderVariable(host, "APPDATA")) {
        base = std::move(*appData);
    } else if (auto home = folderVariable(host, "HOME")) {
        base = *home / "AppData" / "Roaming";
    } else if (auto userProfile = folderVariable(host, "USERPROFILE")) {
        base = *userProfile / "AppData" / "Roaming";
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
            slug.push_back(model::asciiLower(static_cast<char>(c)));
        } else if (model::isUnicodeWhiteSpace(c)) {
            slug.push_back('-');
        }
    }
    return slug.empty() ? "profile" : slug;
}

bool namesBuiltInProfile(std::string_view idOrName) {
    return idOrName == kBuiltInProfileId || model::sameProfileName(idOrName, kBuiltInProfileName);
}

std::string new_profile_id(std::string_view displayName, std::chrono::system_clock::time_point now) {
    return idOfSlug(profileSlug(displayName), secondsSinceEpoch(now).value_or(0));
}

std::expected<std::vector<ProfileSummary>, CommandError> list_profiles(const std::string& deviceId,
                                                                       const HostServices& host) {
    // Shared: a save of a second running copy never shows half done, new text beside old metadata.
    const auto held = lockedFolder(deviceId, nullptr, false, host);
    if (!held) {
        return std::unexpected(held.error());
    }
    const fs::path& folder = held->path;
    // Every profile's path is the folder's, a separator and its file name.
    const std::string folderText = pathToText(folder / fs::path());
    std::vector<ProfileSummary> summaries;
    const auto listed = listProfileFiles(
        folder, [&](const ListedProfileFile& file) { addListedFile(folderText, file, summaries); });
    if (!listed) {
        return std::unexpected(listed.error());
    }
    return sortedByName(std::move(summaries));
}

std::expected<std::optional<ProfileSummary>, CommandError>
profileWithId(const std::string& deviceId, const std::string& profileId, const HostServices& host) {
    const auto held = lockedFolder(deviceId, &profileId, false, host);
    if (!held) {
        return std::unexpected(held.error());
    }
    const fs::path& folder = held->path;
    const fs::path textPath = textFile(folder, profileId);
    // As a listing takes it: a regular file, or a link to one.
    std::error_code error;
    if (!fs::is_regular_file(fs::status(textPath, error))) {
        return std::optional<ProfileSummary>();
    }
    const auto metadata = readRegularFile(metaFile(folder, profileId), kMetadataFileLimit);
    ProfileSummary summary{
        .id = profileId,
        .displayName = storedDisplayName(metadata ? std::optional<std::string_view>(*metadata) : std::nullopt)
                           .value_or(profileId),
        .path = pathToText(textPath),
        .builtIn = false,
        .updatedAt = std::nullopt,
    };
    if (const auto seconds = modificationSeconds(textPath); seconds && *seconds >= 0) {
        summary.updatedAt = std::to_string(*seconds);
    }
    return std::optional<ProfileSummary>(std::move(summary));
}

std::expected<std::vector<ProfileSummary>, CommandError>
profilesNamed(const std::string& deviceId, const std::string& name, const HostServices& host) {
    const auto held = lockedFolder(deviceId, nullptr, false, host);
    if (!held) {
        return std::unexpected(held.error());
    }
    const fs::path& folder = held->path;
    const std::string folderText = pathToText(folder / fs::path());
    const std::string key = model::profileNameKey(name);
    std::vector<ProfileSummary> named;
    std::vector<ProfileSummary> one;
    const auto listed = listProfileFiles(
        folder,
        [&](const ListedProfileFile& file) {
            one.clear();
            addListedFile(folderText, file, one);
            if (!one.empty() &&
                (one.front().displayName == name || model::profileNameKey(one.front().displayName) == key)) {
                named.push_back(std::move(one.front()));
            }
        },
        ListingDetail::NamesOnly);
    if (!listed) {
        return std::unexpected(listed.error());
    }
    return named;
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
    auto folder = checkedFolder(deviceId, &profileId, host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return readUtf8File(textFile(*folder, profileId));
}

std::expected<void, CommandError> delete_profile(const std::string& deviceId, const std::string& profileId,
                                                 const HostServices& host) {
    const auto held = lockedFolder(deviceId, &profileId, true, host);
    if (!held) {
        return std::unexpected(held.error());
    }
    const fs::path& folder = held->path;
    // Only files go; a folder that happens to carry a profile's file name is left alone. A file that is
    // not there is no failure: deleting a profile that is gone already is done. A file that is there
    // but stays is reported, and the text goes first: once it is gone the profile is no longer listed,
    // and should its metadata stay, the error says so and a later delete takes what is left.
    for (const fs::path& file : {textFile(folder, profileId), metaFile(folder, profileId)}) {
        std::error_code error;
        if (fs::is_directory(fs::symlink_status(file, error))) {
            continue;
        }
        if (!fs::remove(file, error) && error && error != std::errc::no_such_file_or_directory) {
            return failure(systemErrorText(error));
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
