#pragma once

#include "model/device_module.h"
#include "ui/bridge/profile_summary.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kc::ui {

class BridgeClient;
class DialogState;
class EditedConfiguration;
class NativeDialogs;
class ProfileList;
class ProfileSidebar;
class SaveAsDialog;

// The display name of an imported file: its name after the last "/" or "\", without a final ".txt" in any
// letter case, or "Imported" when nothing is left.
QString importedProfileName(const QString& path);

// Parse warnings as the notice shows them: the first kShownWarnings, each shortened to kMaxWarningLength
// characters with "…" (a warning may quote a whole line of the file), one per line, then, when there are
// more, `moreWarnings` with the number left out. A large import can warn about every line.
inline constexpr std::size_t kShownWarnings = 20;
inline constexpr qsizetype kMaxWarningLength = 160;
QString joinWarnings(const std::vector<std::string>& warnings, const QString& moreWarnings);

// The state the profile workflows change: the list, the edited configuration, the dialogs and notice.
struct ProfileState {
    ProfileList& list;
    EditedConfiguration& edit;
    DialogState& dialogs;
};

// What the profile workflows work with besides that state.
struct ProfileServices {
    BridgeClient& bridge; // the profile store and the file reader
    NativeDialogs& dialogs;
    const kc::model::DeviceModule& module;
};

// The workflows behind the profile sidebar and the "Save As…" dialog. They work on the profile state
// and reach the profile store through the bridge. While one of them waits for an answer, further sidebar
// events are ignored, so that a double click cannot, for example, create two profiles.
class ProfileWorkflows : public QObject {
    Q_OBJECT
public:
    ProfileWorkflows(const ProfileState& state, const ProfileServices& services, QObject* parent = nullptr);

    void select(const QString& id);
    void loadFromFile();
    void save();
    void saveAs();
    void finishSaveAs(const QString& name);
    void cancelSaveAs();
    void deleteSelected();
    // Delete with its question, for any stored entry: the list's Delete key acts on the entry under its
    // cursor, which may not be the one the form holds.
    void deleteEntry(const QString& id);
    // The CONFIG.TXT waiting on the logger plugged in, into the form as an unsaved edit of the profile
    // shown, with its warnings in the notice; the unsaved-changes question comes first.
    void loadFromLogger();

    bool isBusy() const { return busy_; }

private:
    // Runs `goOn` once unsaved edits may be replaced: at once when there are none, after they were saved
    // when the user chooses Save, at once for Discard, and never for Cancel.
    void whenEditsMayBeReplaced(std::function<void()> goOn);
    // Save, then `then` once the profile holds the edits; for the built-in entry through "Save As…".
    void saveThen(std::function<void()> then);
    void openSelected(const QString& id);
    void importFile();
    void readFromLogger();
    // The stored profile the name would replace: the same name, compared as model::sameProfileName does.
    std::optional<ProfileSummary> storedNamed(const QString& name) const;
    bool refuseInvalidModel();
    std::string serializedModel() const;
    QString deviceId() const;
    void showWarnings(const std::vector<std::string>& warnings);

    ProfileState state_;
    ProfileServices services_;
    bool busy_ = false;
    // What waits for the "Save As…" dialog: the workflow whose unsaved edits are being saved.
    std::function<void()> afterSaveAs_;
};

// The profile part of the main window, wired to the profile state: the sidebar in `sidebarSlot`, the
// "Save As…" dialog over `window`, and the workflows behind them.
struct ProfileUi {
    ProfileSidebar* sidebar;
    ProfileWorkflows* workflows;
    // The dialog is not part of the window's first frame: it is made when it first opens or when this is
    // first called, whichever comes first, and the same one is returned from then on.
    std::function<SaveAsDialog*()> saveAsDialog;
};
ProfileUi attachProfileUi(const ProfileState& state, const ProfileServices& services, QWidget* sidebarSlot,
                          QWidget* window);

} // namespace kc::ui
