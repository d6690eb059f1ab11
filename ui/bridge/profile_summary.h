#pragma once

#include <optional>

#include <QString>

namespace kc::ui {

// One entry of the profile list, as the profile store describes it; the interface adds its own
// built-in "Default" entry (id "default", empty path, builtIn true, no update time).
struct ProfileSummary {
    QString id;
    QString displayName;
    QString path;
    bool builtIn = false;
    std::optional<QString> updatedAt; // whole seconds since 1970 as decimal text

    bool operator==(const ProfileSummary&) const = default;
};

} // namespace kc::ui
