/*
 * Holds the entries and the selected id and emits changed() when either is set anew. A refresh
 * asks the bridge and passes the answer through setStored(), which rebuilds the list behind a
 * fresh built-in entry, so the list is never empty.
 */
#include "ui/profiles/profile_list.h"

#include <utility>

#include <QDir>
#include <QFileInfo>

#include "ui/bridge/bridge_client.h"

namespace kc::ui {

ProfileList::ProfileList(BridgeClient& bridge, QString deviceId, const TextCatalog& catalog, QObject* parent)
    : QObject(parent), bridge_(bridge), deviceId_(std::move(deviceId)),
      catalog_(catalog), entries_{builtIn()} {}

ProfileSummary ProfileList::builtIn() const {
    return ProfileSummary{QStringLiteral("default"), catalog_.defaultProfile, QString(), true, std::nullopt};
}

// Derived from the first stored entry that has a path: "/p/a.txt" gives "/p".
std::optional<QString> ProfileList::folder() const {
    for (const ProfileSummary& entry : entries_)
        if (!entry.builtIn && !entry.path.isEmpty())
            return QDir::toNativeSeparators(QFileInfo(entry.path).path());
    return std::nullopt;
}

void ProfileList::setStored(const std::vector<ProfileSummary>& stored) {
    std::vector<ProfileSummary> list{builtIn()};
    for (const ProfileSummary& entry : stored)
        if (!entry.builtIn)
            list.push_back(entry);
    entries_ = std::move(list);
    emit changed();
}

// The id is not checked against the entries; while none has it, selected() returns none.
void ProfileList::setSelectedId(const QString& id) {
    if (id == selectedId_)
        return;
    selectedId_ = id;
    emit changed();
}

std::optional<ProfileSummary> ProfileList::selected() const {
    for (const ProfileSummary& entry : entries_)
        if (entry.id == selectedId_)
            return entry;
    return std::nullopt;
}

void ProfileList::refresh(std::function<void()> onDone) {
    bridge_.listProfiles(
        deviceId_, this,
        [this, onDone = std::move(onDone)](const Answer<std::vector<ProfileSummary>>& answer) {
            // After stop() the answer changes nothing, and onDone does not run either.
            if (stopped_)
                return;
            setStored(answer ? *answer : std::vector<ProfileSummary>{});
            if (onDone)
                onDone();
        });
}

} // namespace kc::ui
