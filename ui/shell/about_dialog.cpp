/*
 * Builds the About dialog once, with its texts, and lets showFolder replace the line about the
 * profile folder later. Its buttons only emit signals; closing the dialog and opening the journal
 * are left to the receiver.
 */
#include "ui/shell/about_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/look.h"
#include "ui/shell/program_info.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

AboutDialog::AboutDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("aboutDialog"));
    version_ = addLeadLine(QString());
    version_->setObjectName(QStringLiteral("aboutVersion"));
    licence_ = addLeadLine(QString());
    licence_->setObjectName(QStringLiteral("aboutLicence"));
    profiles_ = addLeadLine(QString());
    profiles_->setObjectName(QStringLiteral("aboutProfiles"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    journal_ = new QPushButton(panel());
    journal_->setObjectName(QStringLiteral("aboutJournalButton"));
    look::setButtonStyle(journal_, "link");
    row->addWidget(journal_);
    // Takes up the rest of the row, so the link button keeps its own width at the start of the
    // line.
    row->addStretch(1);
    bodyLayout()->addLayout(row);
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("aboutCloseButton"));
    connect(journal_, &QPushButton::clicked, this, &AboutDialog::journalRequested);
    connect(close_, &QPushButton::clicked, this, &AboutDialog::closeRequested);
    setTitle(tr("About Kalvorne Q-4800 Config Toolkit"));
    version_->setText(tr("Version %1").arg(programVersion()));
    licence_->setText(tr("Copyright \u00a9 Kalvorne. All rights reserved."));
    journal_->setText(tr("Show the journal of writes"));
    close_->setText(tr("Close"));
    // The folder is not known during construction, so the general sentence stands there until
    // showFolder is called with a path.
    showFolder(std::nullopt);
}

// Can be called repeatedly; each call replaces the whole line, and an empty optional brings the
// general sentence back.
void AboutDialog::showFolder(const std::optional<QString>& profileFolder) {
    profiles_->setText(profileFolder ? tr("Your profiles are kept in %1").arg(*profileFolder)
                                     : tr("Your profiles are kept in the folder KalvorneConfig in your "
                                          "user's data folder; it shows here once "
                                          "a profile is saved."));
}

} // namespace kc::ui
