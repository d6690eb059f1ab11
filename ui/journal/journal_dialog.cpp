/*
 * Turns a journal page into rows of text, one label for each entry, and rebuilds the whole list
 * each time a page is set. The labels hold the only copy of the rendered text, so lines() reads it
 * back from them. Close only emits closeRequested(); hiding the dialog is left to whoever listens.
 */
#include "ui/journal/journal_dialog.h"

#include <QDateTime>

#include <QVBoxLayout>

#include "ui/drive_result_text.h"
#include "ui/translation.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

JournalDialog::JournalDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("journalDialog"));
    setTitle(tr("Journal of writes"));
    lead_ = addLeadLine(tr("The last writes, from this window and from kalvorne-cli:"));
    list_ = new QWidget(panel());
    list_->setObjectName(QStringLiteral("journalList"));
    auto* rows = new QVBoxLayout(list_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    bodyLayout()->addWidget(list_);
    close_ = addButton(tr("Close"), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("journalCloseButton"));
    connect(close_, &QPushButton::clicked, this, &JournalDialog::closeRequested);
    showPage();
}

void JournalDialog::setPage(const JournalPage& page) {
    page_ = page;
    showPage();
}

QString JournalDialog::entryLine(const JournalEntry& entry) {
    const auto shown = [](const std::string& text) {
        return QString::fromStdString(text);
    };
    // The file keeps UTC; people read their own clock.
    QString time = shown(entry.time);
    // Text that is not an ISO date stays as recorded.
    const QDateTime utc = QDateTime::fromString(time, Qt::ISODate);
    if (utc.isValid())
        time = utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QString drive = shown(entry.path);
    if (entry.volumeId)
        drive += QStringLiteral(" [") + shown(*entry.volumeId) + u']';
    QStringList parts{time};
    if (entry.loggerName)
        parts << shown(*entry.loggerName);
    parts << drive;
    // The name wins over the id; with neither, the part is left out.
    if (entry.profileName)
        parts << shown(*entry.profileName);
    else if (entry.profileId)
        parts << shown(*entry.profileId);
    parts << driveResultText(entry.write, entry.verification, entry.eject);
    QString line = parts.join(QStringLiteral(" \u00b7 "));
    if (entry.message)
        line += QStringLiteral(" \u2014 ") + shownRecordedText(std::string_view(*entry.message));
    return line;
}

// Reads every label in the list, so the row for an empty journal or for unreadable lines is
// included when shown.
QStringList JournalDialog::lines() const {
    QStringList all;
    for (QLabel* label : list_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        all << label->text();
    return all;
}

void JournalDialog::showPage() {
    // Deleted at once, not later, so that lines() finds only the new labels; deleting a label also
    // takes it out of the layout.
    qDeleteAll(list_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    auto* rows = static_cast<QVBoxLayout*>(list_->layout());
    const auto add = [&](const QString& text) {
        auto* label = new WrappedTextLabel(text, list_);
        rows->addWidget(label);
    };
    if (page_.entries.empty())
        add(tr("No writes yet."));
    // Entries are kept oldest first, so they are walked backwards.
    for (auto it = page_.entries.rbegin(); it != page_.entries.rend(); ++it)
        add(entryLine(*it));
    if (page_.unreadableLines > 0)
        add(tr("%1 line(s) of the journal hold no entry.").arg(page_.unreadableLines));
}

} // namespace kc::ui
