#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "ui/bridge/profile_summary.h"
#include "ui/text_catalog.h"

namespace kc::ui {

class BridgeClient;

// The profiles of the sidebar: the built-in "Default" entry first, then the stored ones, and which one is
// selected.
class ProfileList final : public QObject {
    Q_OBJECT
public:
    // `catalog` is kept current for the host system by its owner.
    ProfileList(BridgeClient& bridge, QString deviceId, const TextCatalog& catalog,
                QObject* parent = nullptr);

    const std::vector<ProfileSummary>& entries() const { return entries_; }
    // Replaces the stored part of the list; entries marked built-in are left out.
    void setStored(const std::vector<ProfileSummary>& stored);
    ProfileSummary builtIn() const;
    const QString& selectedId() const { return selectedId_; }
    void setSelectedId(const QString& id);
    // First entry with the selected id, or none.
    std::optional<ProfileSummary> selected() const;
    // The folder that holds the stored profiles, in the system's spelling; none until one is listed.
    std::optional<QString> folder() const;
    // list_profiles; on failure the list holds the built-in entry alone, silently. `onDone` runs after
    // the list has been updated, whatever the answer.
    void refresh(std::function<void()> onDone = {});
    // Answers that arrive later are ignored.
    void stop() { stopped_ = true; }

signals:
    void changed(); // the list or the selected id

private:
    BridgeClient& bridge_;
    QString deviceId_;
    const TextCatalog& catalog_;
    std::vector<ProfileSummary> entries_;
    QString selectedId_ = QStringLiteral("default");
    bool stopped_ = false;
};

} // namespace kc::ui
