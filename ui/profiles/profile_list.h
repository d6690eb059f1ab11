#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QString>

#include "backend/profile_store.h"
#include "ui/bridge/profile_summary.h"

namespace kc::ui {

class BridgeClient;

// The profiles of the sidebar, as the model of its list: the built-in "Default" entry first, then the
// stored ones in the store's order, and which one is selected (the one the form holds). A listing
// replaces the rows in one reset; a save, an import or a delete changes the one row it touched.
class ProfileList final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        MarkRole,     // the built-in mark ("Built-in"), empty for a stored profile
        SelectedRole, // the entry whose id is the selected id (the first such)
        UnsavedRole,  // the selected entry while the form holds unsaved edits of it
    };

    ProfileList(BridgeClient& bridge, QString deviceId, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const std::vector<ProfileSummary>& entries() const { return entries_; }
    // The profile just saved or imported: its row takes the new summary (and moves if its name now
    // sorts elsewhere), or a new row is added where the name sorts.
    void put(const ProfileSummary& stored);
    // The rows of the id go; the built-in entry stays.
    void remove(const QString& id);
    const QString& selectedId() const { return selectedId_; }
    void setSelectedId(const QString& id);
    // First entry with the selected id, or none.
    std::optional<ProfileSummary> selected() const;
    // Its row, or -1.
    int selectedRow() const;
    // The first row with the id, or -1.
    int rowOf(const QString& id) const;
    // A dot after the selected entry's name, and `spokenMark` after its accessible name, while the form
    // holds unsaved edits.
    void setUnsavedMark(bool unsaved, const QString& spokenMark);
    bool hasUnsavedMark() const { return unsaved_; }
    // The folder that holds the stored profiles, in the system's spelling; none until one is listed.
    std::optional<QString> folder() const;
    // list_profiles; on failure the list holds the built-in entry alone, silently. `onDone` runs after
    // the list has been updated, whatever the answer.
    void refresh(std::function<void()> onDone = {});
    // Answers that arrive later are ignored.
    void stop() { stopped_ = true; }

signals:
    void changed(); // the list, the selected id or the unsaved mark

private:
    // The built-in "Default" entry.
    ProfileSummary builtIn() const;
    void replaceEntries(std::vector<ProfileSummary>&& entries);
    // Where a stored profile of that name goes: after every row that sorts before it or equal to it.
    int sortedRow(const std::string& displayName, int skip) const;
    void rowChanged(int row);

    BridgeClient& bridge_;
    QString deviceId_;
    std::vector<ProfileSummary> entries_;
    QString selectedId_ = QString::fromLatin1(backend::kBuiltInProfileId);
    // The selected entry's row, found again after every change of the rows or the id.
    static constexpr int kUnknownRow = -2;
    mutable int selectedRow_ = kUnknownRow;
    bool unsaved_ = false;
    QString spokenUnsavedMark_;
    bool stopped_ = false;
};

} // namespace kc::ui
