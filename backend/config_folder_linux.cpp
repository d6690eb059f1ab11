#include <cerrno>
#include <cstdio>

#include <fcntl.h>

#include "backend/file_io.h"
#include "backend/profile_store.h"

namespace kc::backend {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolderName = "KalvorneConfig";

// XDG_DATA_HOME, else HOME/.local/share; a relative or empty one counts as unset, as the base
// directory convention asks of XDG_DATA_HOME.
std::optional<fs::path> dataHome(const HostServices& host) {
    if (auto xdg = folderVariable(host, "XDG_DATA_HOME")) {
        return xdg;
    }
    if (auto home = folderVariable(host, "HOME")) {
        return *home / ".local" / "share";
    }
    return std::nullopt;
}

bool isFolder(const fs::path& path) {
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(path, ignored));
}

// One rename that never replaces what is at `to`: plain rename() would replace an empty folder there.
bool moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

} // namespace

std::expected<fs::path, CommandError> configFolder(const HostServices& host) {
    const auto home = folderVariable(host, "HOME");
    const auto data = dataHome(host);
    if (folderVariable(host, "APPDATA") || !data) {
        return roamingConfigFolder(host);
    }
    fs::path current = *data / kFolderName;
    if (!home) {
        return current;
    }
    // Profiles and the journal kept where earlier versions put them move over once, whole, in one
    // rename. Whenever that cannot be done the old folder stays in use, so that nothing seems lost.
    const fs::path earlier = *home / "AppData" / "Roaming" / kFolderName;
    std::error_code ignored;
    if (fs::is_symlink(earlier, ignored)) {
        // A link the user made, perhaps relative to where it is: it stays as it is, and in use.
        return fs::is_directory(earlier, ignored) ? earlier : current;
    }
    if (!isFolder(earlier)) {
        return current;
    }
    if (fs::exists(fs::symlink_status(current, ignored))) {
        // Both: the old one holds what the user last saw, unless it is empty (made anew by something
        // else), which would hide the profiles that moved over.
        return fs::is_empty(earlier, ignored) && !ignored ? current : earlier;
    }
    if (createFolderChain(current.parent_path()) || !moveWithoutReplacing(earlier, current)) {
        // Another process may have moved it meanwhile.
        return isFolder(earlier) ? earlier : current;
    }
    return current;
}

} // namespace kc::backend
