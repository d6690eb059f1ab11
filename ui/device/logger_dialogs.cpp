/*
 * Builds the dialogs for naming a logger, listing the loggers written and comparing a logger with
 * the form. The name dialog is filled by open() and reports the trimmed text through a signal; it
 * stores nothing itself. The other two keep copies of the data they are given and turn them into
 * one label per line, so showTexts can build the rows again without asking for the data. Both use
 * the helpers addList, setLines and linesOf for that.
 */
#include "ui/device/logger_dialogs.h"

#include "ui/device/device_bar.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/look.h"
#include "ui/translation.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

namespace {

// The rows get a widget and a layout of their own, so setLines can clear them without touching the
// lead line or the buttons.
QWidget* addList(QWidget* panel, QVBoxLayout* body, const char* name) {
    auto* list = new QWidget(panel);
    list->setObjectName(QString::fromLatin1(name));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    body->addWidget(list);
    return list;
}

void setLines(QWidget* list, const QStringList& lines) {
    // Deleting a label also takes it out of the layout, so no empty rows stay behind. Only direct
    // children go, which are the rows of the last call.
    qDeleteAll(list->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    // The cast holds only for a list made by addList, which gives it a QVBoxLayout.
    auto* rows = static_cast<QVBoxLayout*>(list->layout());
    for (const QString& line : lines)
        rows->addWidget(new WrappedTextLabel(line, list));
}

// Reads the labels themselves and not the stored data, so the result is what the dialog shows.
QStringList linesOf(const QWidget* list) {
    QStringList all;
    for (QLabel* label : list->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        all << label->text();
    return all;
}

// The journal's results in the words of the fleet panel and the journal dialog.
QString outcomeText(const JournalEntry& last) {
    QStringList parts;
    parts << (last.write == model::WriteResult::Ok ? LoggersDialog::tr("written")
                                                   : LoggersDialog::tr("not written"));
    if (last.verification == model::Verification::Passed)
        parts << LoggersDialog::tr("read back");
    else if (last.verification == model::Verification::Failed)
        parts << LoggersDialog::tr("read back wrong");
    if (last.eject == model::EjectResult::Ejected)
        parts << LoggersDialog::tr("ejected");
    else if (last.eject == model::EjectResult::Failed)
        parts << LoggersDialog::tr("not ejected");
    return parts.join(QStringLiteral(", "));
}

} // namespace

LoggerNameDialog::LoggerNameDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("loggerNameDialog"));
    lead_ = addLeadLine(QString());
    name_ = new QLineEdit(panel());
    name_->setObjectName(QStringLiteral("loggerNameEdit"));
    name_->setFixedHeight(look::kControlHeight);
    // Counts the characters before trimming, and also cuts a longer name that open() puts in.
    name_->setMaxLength(100);
    bodyLayout()->addWidget(name_);
    remove_ = addButton(QString(), ButtonStyle::Secondary);
    remove_->setObjectName(QStringLiteral("loggerNameRemoveButton"));
    cancel_ = addButton(QString(), ButtonStyle::Secondary);
    cancel_->setObjectName(QStringLiteral("loggerNameCancelButton"));
    save_ = addButton(QString(), ButtonStyle::Primary);
    save_->setObjectName(QStringLiteral("loggerNameSaveButton"));
    // A name of blanks alone cannot be saved here; taking a name away is left to the remove
    // button.
    connect(name_, &QLineEdit::textChanged, this,
            [this] { save_->setEnabled(!name_->text().trimmed().isEmpty()); });
    connect(name_, &QLineEdit::returnPressed, this, [this] {
        // Return does not go through the button, so it has to check for itself that saving is
        // allowed.
        if (save_->isEnabled())
            emit saveRequested(name_->text().trimmed());
    });
    connect(save_, &QPushButton::clicked, this, [this] { emit saveRequested(name_->text().trimmed()); });
    connect(remove_, &QPushButton::clicked, this, &LoggerNameDialog::removeRequested);
    connect(cancel_, &QPushButton::clicked, this, &LoggerNameDialog::cancelRequested);
    showTexts();
}

void LoggerNameDialog::showTexts() {
    setTitle(tr("Name this logger"));
    lead_->setText(tr("A name for the logger %1 (its drive's volume serial number or UUID), shown by this "
                      "window and kalvorne-cli:")
                       .arg(volumeId_));
    name_->setAccessibleName(tr("Name this logger"));
    remove_->setText(tr("Remove name"));
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
}

void LoggerNameDialog::open(const LoggerIdentity& logger) {
    // Kept in a member because showTexts needs it to build the lead line again.
    volumeId_ = QString::fromStdString(logger.volumeId.value_or(std::string()));
    lead_->setText(tr("A name for the logger %1 (its drive's volume serial number or UUID), shown by this "
                      "window and kalvorne-cli:")
                       .arg(volumeId_));
    name_->setText(QString::fromStdString(logger.name.value_or(std::string())));
    name_->selectAll();
    remove_->setEnabled(logger.name.has_value());
    // Set here as well because textChanged is not emitted when the text stays the same, as when an
    // unnamed logger opens a dialog whose field is already empty.
    save_->setEnabled(!name_->text().trimmed().isEmpty());
    openDialog(name_);
}

void LoggerNameDialog::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same way as the cancel button, so the owner closes the dialog and its state
    // stays in step.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit cancelRequested();
        return;
    }
    OverlayDialog::keyPressEvent(event);
}

LoggersDialog::LoggersDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("loggersDialog"));
    lead_ = addLeadLine(QString());
    list_ = addList(panel(), bodyLayout(), "loggersList");
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("loggersCloseButton"));
    connect(close_, &QPushButton::clicked, this, &LoggersDialog::closeRequested);
    // Comes last because showTexts also fills the rows and so needs list_ and the other widgets.
    showTexts();
}

void LoggersDialog::showTexts() {
    setTitle(tr("Loggers"));
    lead_->setText(tr("The loggers this computer has written, last written first:"));
    close_->setText(tr("Close"));
    showRows();
}

void LoggersDialog::setLoggers(const LoggerList& page, const std::optional<LoggerIdentity>& plugged,
                               const std::optional<DeviceState>& pluggedState) {
    page_ = page;
    plugged_ = plugged;
    pluggedState_ = pluggedState;
    showRows();
}

// Joins the parts to a line such as "Barn 2 · 1A2B-3C4D · 2024-05-01 14:30 · written, read back ·
// 3 write(s)". `pluggedState` is given only for the logger plugged in now; without it the line
// says nothing about a drive.
QString LoggersDialog::rowLine(const LoggerSummary& row, const std::optional<DeviceState>& pluggedState) {
    const JournalEntry& last = row.last;
    QString time = QString::fromStdString(last.time);
    const QDateTime utc = QDateTime::fromString(time, Qt::ISODate);
    // A time that cannot be parsed is shown as it was recorded instead of being left out.
    if (utc.isValid())
        time = utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QStringList parts{row.name ? QString::fromStdString(*row.name) : tr("(no name)"),
                      QString::fromStdString(row.volumeId), time};
    // The profile's name is preferred and its id stands in for a missing one; with neither, the
    // part is left out.
    if (last.profileName || last.profileId)
        parts << QString::fromStdString(last.profileName.value_or(last.profileId.value_or(std::string())));
    parts << outcomeText(last) << tr("%1 write(s)").arg(row.writes);
    if (pluggedState) {
        // A waiting CONFIG.TXT is tested first, so it decides the wording even if the drive also
        // counts as taken.
        if (pluggedState->configPending)
            parts << tr("plugged in: waiting (CONFIG.TXT not yet taken)");
        else if (pluggedState->taken())
            parts << (pluggedState->infoModifiedAt ? tr("plugged in: took the settings (INFO.TXT %1)")
                                                         .arg(localTimeText(*pluggedState->infoModifiedAt))
                                                   : tr("plugged in: took the settings"));
        else
            parts << tr("plugged in");
    }
    QString line = parts.join(QStringLiteral(" \u00b7 "));
    if (last.message)
        line += QStringLiteral(" \u2014 ") + shownRecordedText(std::string_view(*last.message));
    return line;
}

void LoggersDialog::showRows() {
    QStringList lines;
    if (page_.loggers.empty())
        lines << tr("No logger has been written yet.");
    for (const LoggerSummary& row : page_.loggers) {
        // An identity without a volume id equals no row, so no row is then marked as plugged in.
        const bool here = plugged_ && plugged_->volumeId == row.volumeId;
        // If the drive's state is unknown, a default DeviceState is passed, since an empty
        // optional would make rowLine treat the logger as not plugged in.
        lines << rowLine(row, here ? std::optional(pluggedState_.value_or(DeviceState{})) : std::nullopt);
    }
    // Comes after the rows and independently of them, so it can also follow the line that says no
    // logger was written.
    if (page_.unreadableLines > 0)
        lines << tr("%1 line(s) of the journal hold no entry.").arg(page_.unreadableLines);
    setLines(list_, lines);
}

QStringList LoggersDialog::lines() const {
    return linesOf(list_);
}

CompareDialog::CompareDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("compareDialog"));
    lead_ = addLeadLine(QString());
    list_ = addList(panel(), bodyLayout(), "compareList");
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("compareCloseButton"));
    connect(close_, &QPushButton::clicked, this, &CompareDialog::closeRequested);
    showTexts();
}

void CompareDialog::showTexts() {
    setTitle(tr("Compare with logger"));
    close_->setText(tr("Close"));
    showRows();
}

void CompareDialog::setDifferences(const std::vector<kc::model::SettingDifference>& differences) {
    // Copied, so the rows can be built again after the caller's list has changed.
    differences_ = differences;
    showRows();
}

void CompareDialog::showRows() {
    // The lead line depends on the result, so it is set here with the rows and not among the fixed
    // texts in showTexts.
    lead_->setText(
        differences_.empty()
            ? tr("The logger holds the same settings as the form.")
            : tr("The settings in which the CONFIG.TXT waiting on the logger differs from the form:"));
    const auto value = [](const std::string& text) {
        return text.empty() ? tr("(empty)") : QString::fromStdString(text);
    };
    QStringList lines;
    for (const kc::model::SettingDifference& difference : differences_) {
        const std::string_view key = kc::model::keyName(difference.key);
        lines << tr("%1: on the logger %2, in the form %3")
                     .arg(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                          value(difference.left), value(difference.right));
    }
    setLines(list_, lines);
}

QStringList CompareDialog::lines() const {
    return linesOf(list_);
}

} // namespace kc::ui
