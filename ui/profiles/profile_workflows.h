#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace kc::ui {

class MainController;
class ProfileSidebar;
class SaveAsDialog;

// The display name of an imported file: its name after the last "/" or "\", without a final ".txt" in any
// letter case, or "Imported" when nothing is left.
QString importedProfileName(const QString& path);

// Parse warnings as the notice shows them: the first kShownWarnings joined with one space, then, when
// there are more, `moreWarnings` with the number left out. A large import can warn about every line.
inline constexpr std::size_t kShownWarnings = 20;
QString joinWarnings(const std::vector<std::string>& warnings, const QString& moreWarnings);

// The workflows behind the profile sidebar and the "Save As…" dialog. They work on the controller's state
// and reach the profile store through its bridge. While one of them waits for an answer, further sidebar
// events are ignored, so that a double click cannot, for example, create two profiles.
class ProfileWorkflows : public QObject {
    Q_OBJECT
public:
    explicit ProfileWorkflows(MainController& controller, QObject* parent = nullptr);

    void select(const QString& id);
    void loadFromFile();
    void save();
    void saveAs();
    void finishSaveAs(const QString& name);
    void cancelSaveAs();
    void deleteSelected();

    bool isBusy() const { return busy_; }

private:
    // Unsaved edits are replaced only after the user agreed.
    bool mayDiscardEdits();
    bool refuseInvalidModel();
    std::string serializedModel() const;
    void showWarnings(const std::vector<std::string>& warnings);

    MainController& controller_;
    bool busy_ = false;
};

// The profile part of the main window, wired to the controller: the sidebar in `sidebarSlot`, the
// "Save As…" dialog over `window`, and the workflows behind them.
struct ProfileUi {
    ProfileSidebar* sidebar;
    SaveAsDialog* saveAsDialog;
    ProfileWorkflows* workflows;
};
ProfileUi attachProfileUi(MainController& controller, QWidget* sidebarSlot, QWidget* window);

} // namespace kc::ui
