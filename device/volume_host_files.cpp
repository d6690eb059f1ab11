// The system's file services that are alike on every OS.
#include "device/volume_host.h"
#include "platform/file.h"

#include <exception>
#include <filesystem>

namespace kc::device {

namespace {

// Paths are UTF-8 text here; a std::string would be read in the ANSI code page on Windows, where text that
// is no UTF-8 cannot name a file at all.
std::optional<std::filesystem::path> utf8Path(const std::string& path) {
    try {
        return std::filesystem::path(std::u8string(path.begin(), path.end()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<SmallFile> SystemVolumeHost::readSmallFile(const std::string& path, std::size_t limit) {
    const std::optional<std::filesystem::path> name = utf8Path(path);
    const std::optional<platform::EntryFacts> entry = name ? platform::entryFacts(*name) : std::nullopt;
    if (!entry || !entry->regularFile) {
        return std::nullopt;
    }
    SmallFile file;
    if (entry->modifiedSeconds >= 0) {
        file.modifiedSeconds = entry->modifiedSeconds;
    }
    // Never through a link, nor waiting on a pipe, should either have taken the file's place meanwhile.
    auto opened = platform::openRegularFile(*name, platform::FileAccess::Read, platform::FollowLinks::No);
    if (!opened) {
        if (opened.error().problem == platform::OpenProblem::Other ||
            opened.error().problem == platform::OpenProblem::Missing) {
            return file; // a regular file that cannot be read: there, without its text
        }
        return std::nullopt;
    }
    if (platform::fileIdentity(*opened) != entry->identity) {
        return std::nullopt;
    }
    if (auto bytes = platform::readBounded(*opened, limit)) {
        file.bytes = std::move(*bytes);
    }
    return file;
}

} // namespace kc::device
