/*
 * Keeps a map from a drive's volume identity to its name in one JSON file. Reading goes from file
 * to text to map, treats failure as no names and caches nothing between calls. Changing a name
 * checks the request first, then reads, alters and rewrites the whole map under a folder lock.
 * Both paths share one step that tells a missing file from an unreadable one, because only the
 * writer acts on the difference.
 */
#include "backend/logger_names.h"

#include <algorithm>
#include <system_error>

#include "backend/file_io.h"
#include "backend/logger_texts.h"
#include "backend/profile_store.h"
#include "model/plain_text.h"
#include "platform/system_error_text.h"
#include "platform/utf8.h"

namespace kc::backend {

namespace {

constexpr std::string_view kFileName = "loggers.json";
constexpr std::string_view kUnreadableSuffix = ".unreadable";

// A C0 or C1 control character or DEL anywhere in the text.
bool holdsControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = platform::decodeUtf8(text.substr(i), &c);
        // Length 0 stands for bytes that do not decode; returning here also keeps the loop from
        // standing still. Decoded characters are tested, not bytes: U+0085 is written C2 85, but
        // 85 is also the second byte of the letter U+00C5.
        if (length == 0 || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            return true;
        }
        i += length;
    }
    return false;
}

} // namespace

std::expected<std::filesystem::path, CommandError> loggerNamesFile(const HostServices& host) {
    auto folder = configFolder(host);
    if (!folder) {
        return std::unexpected(folder.error());
    }
    return *folder / kFileName;
}

std::string trimmedLoggerName(std::string_view name) {
    return std::string(model::trimUnicodeWhiteSpace(name));
}

std::string loggerNamesText(const LoggerNames& names) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["names"] = toAnswer(names);
    return document.dump(2) + "\n";
}

std::optional<LoggerNames> parseLoggerNames(std::string_view text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto found = document.find("names");
    if (found == document.end() || !found->is_object()) {
        return std::nullopt;
    }
    LoggerNames names;
    // A member that is no name is passed over; the others still count.
    for (const auto& [volumeId, name] : found->items()) {
        // get<std::string> would throw on another type, so the type is asked first. From {"A": "
        // Van ", "B": 7, "C": " "} only A remains, as "Van".
        if (name.is_string() && !volumeId.empty()) {
            const std::string kept = trimmedLoggerName(name.get<std::string>());
            if (!kept.empty()) {
                names.emplace(volumeId, kept);
            }
        }
    }
    return names;
}

namespace {

// The names in the file, or nullopt when the file is there but holds none readable; a missing file
// holds no names.
std::optional<LoggerNames> namesInFile(const std::filesystem::path& file) {
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link counts as there and gives
    // nullopt, not an empty map.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        return LoggerNames{};
    }
    const auto text = readUtf8File(file, kMetadataFileLimit);
    if (!text) {
        return std::nullopt;
    }
    return parseLoggerNames(*text);
}

} // namespace

LoggerNames readLoggerNames(const HostServices& host) {
    const auto file = loggerNamesFile(host);
    if (!file) {
        return {};
    }
    return namesInFile(*file).value_or(LoggerNames{});
}

std::optional<std::string> loggerName(const std::optional<std::string>& volumeId, const HostServices& host) {
    if (!volumeId || volumeId->empty()) {
        return std::nullopt;
    }
    const LoggerNames names = readLoggerNames(host);
    const auto found = names.find(*volumeId);
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

std::expected<void, CommandError> set_logger_name(const std::string& volumeId,
                                                  const std::optional<std::string>& name,
                                                  const HostServices& host) {
    if (volumeId.empty() || !platform::isValidUtf8(volumeId) || holdsControl(volumeId)) {
        return std::unexpected(errorOf(logger_text::kNoIdentity));
    }
    const std::string kept = name ? trimmedLoggerName(*name) : std::string();
    // The untrimmed name is tested, so a trailing line break is refused although trimming would
    // take it off.
    if (name && (!platform::isValidUtf8(*name) || holdsControl(*name))) {
        return std::unexpected(errorOf(logger_text::kNameControl));
    }
    // Counted in bytes after trimming: 100 letters of two bytes fit, 101 make 202 and are refused.
    if (kept.size() > kMaxLoggerNameBytes) {
        return std::unexpected(errorOf(logger_text::kNameTooLong));
    }
    const auto file = loggerNamesFile(host);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (const auto code = createFolderChain(file->parent_path())) {
        return std::unexpected(CommandError{platform::systemErrorText(*code)});
    }
    // Two programs naming loggers at once each keep the other's name.
    const auto lock = FolderLock::acquire(file->parent_path(), true);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    // Read only once the lock is held: a map read earlier could miss a name another program has
    // just written, and the rewrite would drop it.
    auto names = namesInFile(*file);
    if (!names) {
        auto aside = *file;
        // += extends the file name itself, where /= would add a path component. The move has to
        // come before the rewrite, which takes the old file's place.
        aside += kUnreadableSuffix;
        if (auto moved = renameOver(*file, aside); !moved) {
            return std::unexpected(moved.error());
        }
        names = LoggerNames{};
    }
    if (kept.empty()) {
        names->erase(volumeId);
    } else {
        names->insert_or_assign(volumeId, kept);
    }
    return replaceFile(*file, loggerNamesText(*names));
}

nlohmann::ordered_json toAnswer(const LoggerNames& names) {
    // A default value would be null; an empty map must give {}, since parseLoggerNames refuses
    // "names" that is no object.
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const auto& [volumeId, name] : names) {
        record[volumeId] = name;
    }
    return record;
}

} // namespace kc::backend
