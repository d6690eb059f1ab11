#pragma once

#include <optional>

#include "ui/overlay_dialog.h"

namespace kc::ui {

// "About": the program's name and version, its licence, where the profiles are kept and the way to the
// journal of writes. Closed only by Close.
class AboutDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* host);
    // `profileFolder`: where the profiles are, once the profile list has told.
    void showFolder(const std::optional<QString>& profileFolder);

    QLabel* versionLabel() const { return version_; }
    QLabel* licenceLabel() const { return licence_; }
    QLabel* profilesLabel() const { return profiles_; }
    QPushButton* journalButton() const { return journal_; }

signals:
    void journalRequested();
    void closeRequested();

private:
    QLabel* version_;
    QLabel* licence_;
    QLabel* profiles_;
    QPushButton* journal_;
    QPushButton* close_;
};

} // namespace kc::ui
