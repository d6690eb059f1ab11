/*
 * Keeps the profile rows in one vector that the Qt model functions read, with the built-in entry
 * at index 0 from construction on. A refresh asks the bridge for the listing, builds a whole new
 * vector and swaps it in under a model reset, while put and remove edit single rows between the
 * matching begin and end calls. The selection is held as an id, and its row is a cache filled on
 * demand. Edits that shift rows drop that cache before the end call, because views may query data
 * as soon as that call signals them.
 */
#include "ui/profiles/profile_list.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QDir>
#include <QFileInfo>

#include "backend/profile_store.h"
#include "model/profile_names.h"
#include "ui/bridge/bridge_client.h"

namespace kc::ui {

// The built-in row carries the default selected id, so a selected row exists before the first
// refresh.
ProfileList::ProfileList(BridgeClient& bridge, QString deviceId, QObject* parent)
    : QAbstractListModel(parent), bridge_(bridge), deviceId_(std::move(deviceId)), entries_{builtIn()} {}

int ProfileList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ProfileList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const ProfileSummary& entry = entries_[static_cast<std::size_t>(index.row())];
    // An id without a row gives -1 here, which no valid index equals.
    const bool selected = index.row() == selectedRow();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: // for names cut short on screen
        return QString::fromStdString(entry.displayName);
    case Qt::AccessibleTextRole: {
        QString name = QString::fromStdString(entry.displayName);
        if (entry.builtIn)
            name += QStringLiteral(", ") + tr("Built-in");
        if (selected && unsaved_)
            name += QStringLiteral(", ") + spokenUnsavedMark_;
        return name;
    }
    case IdRole:
        return QString::fromStdString(entry.id);
    case MarkRole:
        // The sidebar's Delete key acts only on a row where this text is empty.
        return entry.builtIn ? tr("Built-in") : QString();
    case SelectedRole:
        return selected;
    case UnsavedRole:
        return selected && unsaved_;
    default:
        return {};
    }
}

ProfileSummary ProfileList::builtIn() const {
    return ProfileSummary{std::string(backend::kBuiltInProfileId), toUtf8(tr("Default")), std::string(), true,
                          std::nullopt};
}

std::optional<QString> ProfileList::folder() const {
    for (const ProfileSummary& entry : entries_)
        if (!entry.builtIn && !entry.path.empty())
            return QDir::toNativeSeparators(QFileInfo(QString::fromStdString(entry.path)).path());
    return std::nullopt;
}

void ProfileList::replaceEntries(std::vector<ProfileSummary>&& entries) {
    beginResetModel();
    // The old rows go after the reset, so that the view never sees them half gone.
    std::vector<ProfileSummary> old = std::exchange(entries_, std::move(entries));
    selectedRow_ = kUnknownRow;
    endResetModel();
    emit changed();
}

int ProfileList::sortedRow(const std::string& displayName, int skip) const {
    const std::string key = kc::model::profileOrderKey(displayName);
    // Positions among the rows without `skip`; the first row is the built-in entry, the stored rows
    // after it are in order.
    const auto real = [skip](int position) {
        // With skip 2, positions 0, 1, 2 stand for rows 0, 1, 3.
        return skip >= 0 && position >= skip ? position + 1 : position;
    };
    int low = 1;
    // The end is exclusive: five rows with one skipped give 4, so positions 1 to 3 are searched
    // and 4 means after the last.
    int high = rowCount() - (skip >= 0 ? 1 : 0);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const ProfileSummary& other = entries_[static_cast<std::size_t>(real(middle))];
        // An equal key moves on to the right, so a new profile lands behind those of the same
        // name.
        if (kc::model::profileOrderKey(other.displayName) <= key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void ProfileList::put(const ProfileSummary& stored) {
    if (stored.builtIn)
        return;
    int row = -1;
    for (int i = 1; i < rowCount(); ++i) {
        if (entries_[static_cast<std::size_t>(i)].id == stored.id) {
            row = i;
            break;
        }
    }
    if (row < 0) {
        const int at = sortedRow(stored.displayName, -1);
        beginInsertRows(QModelIndex(), at, at);
        entries_.insert(entries_.begin() + at, stored);
        selectedRow_ = kUnknownRow;
        endInsertRows();
        emit changed();
        return;
    }
    // Compared before the next line overwrites the old name.
    const bool renamed = entries_[static_cast<std::size_t>(row)].displayName != stored.displayName;
    entries_[static_cast<std::size_t>(row)] = stored;
    // The row already holds its new name and may be out of order, so the search has to skip it.
    const int at = renamed ? sortedRow(stored.displayName, row) : row;
    // Counted as before the row is taken out, as beginMoveRows wants it.
    const int destination = at < row ? at : at + 1;
    // Qt refuses a move onto the row's own place, hence the first test. With five rows, moving row
    // 1 to the end gives at 4 and destination 5; moving row 4 to the front gives 1 for both.
    if (at != row && beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination)) {
        ProfileSummary moved = std::move(entries_[static_cast<std::size_t>(row)]);
        // Erased before the insert, because `at` counts positions without this row.
        entries_.erase(entries_.begin() + row);
        entries_.insert(entries_.begin() + at, std::move(moved));
        selectedRow_ = kUnknownRow;
        endMoveRows();
    }
    rowChanged(at);
    emit changed();
}

void ProfileList::remove(const QString& id) {
    const std::string wanted = toUtf8(id);
    // Runs backwards so that an erase doesn't shift rows still to be checked, and stops before row
    // 0 to keep the built-in entry.
    for (int row = rowCount() - 1; row >= 1; --row) {
        if (entries_[static_cast<std::size_t>(row)].id != wanted)
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        entries_.erase(entries_.begin() + row);
        selectedRow_ = kUnknownRow;
        endRemoveRows();
    }
    emit changed();
}

void ProfileList::rowChanged(int row) {
    // Callers pass selectedRow() unchecked, so -1 has to be harmless.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row));
}

void ProfileList::setSelectedId(const QString& id) {
    if (id == selectedId_)
        return;
    // Looked up before the id changes, since the old row must be redrawn without its selected
    // state.
    const int before = selectedRow();
    selectedId_ = id;
    selectedRow_ = kUnknownRow;
    rowChanged(before);
    rowChanged(selectedRow());
    emit changed();
}

int ProfileList::rowOf(const QString& id) const {
    const std::string wanted = toUtf8(id);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == wanted)
            return static_cast<int>(i);
    return -1;
}

int ProfileList::selectedRow() const {
    // A failed lookup is cached as -1, distinct from kUnknownRow, so a missing id is not searched
    // for on every call.
    if (selectedRow_ == kUnknownRow)
        selectedRow_ = rowOf(selectedId_);
    return selectedRow_;
}

std::optional<ProfileSummary> ProfileList::selected() const {
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    return entries_[static_cast<std::size_t>(row)];
}

void ProfileList::setUnsavedMark(bool unsaved, const QString& spokenMark) {
    if (unsaved_ == unsaved && spokenUnsavedMark_ == spokenMark)
        return;
    unsaved_ = unsaved;
    spokenUnsavedMark_ = spokenMark;
    rowChanged(selectedRow());
}

void ProfileList::refresh(std::function<void()> onDone) {
    // Decoded where the answer arrives, with the built-in entry in front: the UI thread only swaps the
    // rows in.
    using Rows = std::vector<ProfileSummary>;
    // The built-in entry is made here and captured by value, so the decoding step touches nothing
    // of this object.
    bridge_.callPrepared(
        QStringLiteral("list_profiles"), {{"deviceId", toUtf8(deviceId_)}}, this,
        [first = builtIn()](CommandAnswer&& answer) -> BridgeClient::Prepared {
            auto rows = std::make_shared<Rows>();
            Answer<Rows> decoded = answer ? decodeProfileList(std::move(*answer))
                                          : Answer<Rows>(std::unexpected(answer.error()));
            answer = CommandAnswer(); // freed here, not on the UI thread
            // One more than the decoded count, for the built-in entry; a failed answer needs just
            // that one.
            rows->reserve(decoded ? decoded->size() + 1 : 1);
            rows->push_back(first);
            if (decoded)
                for (ProfileSummary& entry : *decoded)
                    if (!entry.builtIn)
                        rows->push_back(std::move(entry));
            return rows;
        },
        [this, onDone = std::move(onDone)](const BridgeClient::Prepared& prepared) {
            // After stop() neither the rows change nor does onDone run.
            if (stopped_)
                return;
            // The cast must name the same type that the decoding step put into the shared pointer,
            // as Prepared no longer carries it.
            replaceEntries(std::move(*std::static_pointer_cast<Rows>(prepared)));
            if (onDone)
                onDone();
        });
}

} // namespace kc::ui
