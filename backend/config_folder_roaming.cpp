#include "backend/profile_store.h"

namespace kc::backend {

// Windows and macOS keep the roaming application data folder.
std::expected<std::filesystem::path, CommandError> configFolder(const HostServices& host) {
    return roamingConfigFolder(host);
}

} // namespace kc::backend
