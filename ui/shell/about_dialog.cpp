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
    row->addStretch(1);
    bodyLayout()->addLayout(row);
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("aboutCloseButton"));
    connect(journal_, &QPushButton::clicked, this, &AboutDialog::journalRequested);
    connect(close_, &QPushButton::clicked, this, &AboutDialog::closeRequested);
    setTexts(buildCatalog(HostOs::Other), std::nullopt);
}

void AboutDialog::setTexts(const TextCatalog& catalog, const std::optional<QString>& profileFolder) {
    setTitle(catalog.aboutTitle);
    version_->setText(catalog.aboutVersion.arg(programVersion()));
    licence_->setText(catalog.aboutLicence);
    profiles_->setText(profileFolder ? catalog.aboutProfiles.arg(*profileFolder)
                                     : catalog.aboutProfilesUnsaved);
    journal_->setText(catalog.aboutJournal);
    close_->setText(catalog.close);
}

} // namespace kc::ui
