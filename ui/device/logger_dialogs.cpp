#include "ui/device/logger_dialogs.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/look.h"
#include "ui/translation.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

namespace {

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
    qDeleteAll(list->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    auto* rows = static_cast<QVBoxLayout*>(list->layout());
    for (const QString& line : lines)
        rows->addWidget(new WrappedTextLabel(line, list));
}

QStringList linesOf(const QWidget* list) {
    QStringList all;
    for (QLabel* label : list->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        all << label->text();
    return all;
}

// The journal's results in the words of the fleet panel and the journal dialog.
QString outcomeText(const JournalEntry& last, const TextCatalog& catalog) {
    QStringList parts;
    parts << (last.write == model::WriteResult::Ok ? catalog.resultWritten : catalog.resultWriteFailed);
    if (last.verification == model::Verification::Passed)
        parts << catalog.resultVerified;
    else if (last.verification == model::Verification::Failed)
        parts << catalog.resultVerifyFailed;
    if (last.eject == model::EjectResult::Ejected)
        parts << catalog.resultEjected;
    else if (last.eject == model::EjectResult::Failed)
        parts << catalog.resultEjectFailed;
    return parts.join(QStringLiteral(", "));
}

} // namespace

LoggerNameDialog::LoggerNameDialog(QWidget* host)
    : OverlayDialog(host), catalog_(buildCatalog(HostOs::Other)) {
    setObjectName(QStringLiteral("loggerNameDialog"));
    lead_ = addLeadLine(QString());
    name_ = new QLineEdit(panel());
    name_->setObjectName(QStringLiteral("loggerNameEdit"));
    name_->setFixedHeight(look::kControlHeight);
    name_->setMaxLength(100);
    bodyLayout()->addWidget(name_);
    remove_ = addButton(QString(), ButtonStyle::Secondary);
    remove_->setObjectName(QStringLiteral("loggerNameRemoveButton"));
    cancel_ = addButton(QString(), ButtonStyle::Secondary);
    cancel_->setObjectName(QStringLiteral("loggerNameCancelButton"));
    save_ = addButton(QString(), ButtonStyle::Primary);
    save_->setObjectName(QStringLiteral("loggerNameSaveButton"));
    connect(name_, &QLineEdit::textChanged, this,
            [this] { save_->setEnabled(!name_->text().trimmed().isEmpty()); });
    connect(name_, &QLineEdit::returnPressed, this, [this] {
        if (save_->isEnabled())
            emit saveRequested(name_->text().trimmed());
    });
    connect(save_, &QPushButton::clicked, this, [this] { emit saveRequested(name_->text().trimmed()); });
    connect(remove_, &QPushButton::clicked, this, &LoggerNameDialog::removeRequested);
    connect(cancel_, &QPushButton::clicked, this, &LoggerNameDialog::cancelRequested);
    setTexts(catalog_);
}

void LoggerNameDialog::setTexts(const TextCatalog& catalog) {
    catalog_ = catalog;
    setTitle(catalog.loggers.nameTitle);
    lead_->setText(catalog.loggers.nameLead.arg(volumeId_));
    name_->setAccessibleName(catalog.loggers.nameTitle);
    remove_->setText(catalog.loggers.removeName);
    cancel_->setText(catalog.cancel);
    save_->setText(catalog.save);
}

void LoggerNameDialog::open(const LoggerIdentity& logger) {
    volumeId_ = QString::fromStdString(logger.volumeId.value_or(std::string()));
    lead_->setText(catalog_.loggers.nameLead.arg(volumeId_));
    name_->setText(QString::fromStdString(logger.name.value_or(std::string())));
    name_->selectAll();
    remove_->setEnabled(logger.name.has_value());
    save_->setEnabled(!name_->text().trimmed().isEmpty());
    openDialog(name_);
}

void LoggerNameDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit cancelRequested();
        return;
    }
    OverlayDialog::keyPressEvent(event);
}

LoggersDialog::LoggersDialog(QWidget* host) : OverlayDialog(host), catalog_(buildCatalog(HostOs::Other)) {
    setObjectName(QStringLiteral("loggersDialog"));
    lead_ = addLeadLine(QString());
    list_ = addList(panel(), bodyLayout(), "loggersList");
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("loggersCloseButton"));
    connect(close_, &QPushButton::clicked, this, &LoggersDialog::closeRequested);
    setTexts(catalog_);
}

void LoggersDialog::setTexts(const TextCatalog& catalog) {
    catalog_ = catalog;
    setTitle(catalog.loggers.loggersTitle);
    lead_->setText(catalog.loggers.loggersLead);
    close_->setText(catalog.close);
    showRows();
}

void LoggersDialog::setLoggers(const LoggerList& page, const std::optional<LoggerIdentity>& plugged,
                               const std::optional<DeviceState>& pluggedState) {
    page_ = page;
    plugged_ = plugged;
    pluggedState_ = pluggedState;
    showRows();
}

QString LoggersDialog::rowLine(const LoggerSummary& row, const std::optional<DeviceState>& pluggedState,
                               const TextCatalog& catalog) {
    const JournalEntry& last = row.last;
    QString time = QString::fromStdString(last.time);
    const QDateTime utc = QDateTime::fromString(time, Qt::ISODate);
    if (utc.isValid())
        time = utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QStringList parts{row.name ? QString::fromStdString(*row.name) : catalog.loggers.unnamed,
                      QString::fromStdString(row.volumeId), time};
    if (last.profileName || last.profileId)
        parts << QString::fromStdString(last.profileName.value_or(last.profileId.value_or(std::string())));
    parts << outcomeText(last, catalog) << catalog.loggers.writes.arg(row.writes);
    if (pluggedState) {
        if (pluggedState->configPending)
            parts << catalog.loggers.pluggedWaiting;
        else if (pluggedState->taken())
            parts << (pluggedState->infoModifiedAt
                          ? catalog.loggers.pluggedTaken.arg(localTimeText(*pluggedState->infoModifiedAt))
                          : catalog.loggers.pluggedTakenUndated);
        else
            parts << catalog.loggers.pluggedIn;
    }
    QString line = parts.join(QStringLiteral(" \u00b7 "));
    if (last.message)
        line += QStringLiteral(" \u2014 ") + shownRecordedText(std::string_view(*last.message));
    return line;
}

void LoggersDialog::showRows() {
    QStringList lines;
    if (page_.loggers.empty())
        lines << catalog_.loggers.loggersEmpty;
    for (const LoggerSummary& row : page_.loggers) {
        const bool here = plugged_ && plugged_->volumeId == row.volumeId;
        lines << rowLine(row, here ? std::optional(pluggedState_.value_or(DeviceState{})) : std::nullopt,
                         catalog_);
    }
    if (page_.unreadableLines > 0)
        lines << catalog_.journalUnreadable.arg(page_.unreadableLines);
    setLines(list_, lines);
}

QStringList LoggersDialog::lines() const {
    return linesOf(list_);
}

CompareDialog::CompareDialog(QWidget* host) : OverlayDialog(host), catalog_(buildCatalog(HostOs::Other)) {
    setObjectName(QStringLiteral("compareDialog"));
    lead_ = addLeadLine(QString());
    list_ = addList(panel(), bodyLayout(), "compareList");
    close_ = addButton(QString(), ButtonStyle::Primary);
    close_->setObjectName(QStringLiteral("compareCloseButton"));
    connect(close_, &QPushButton::clicked, this, &CompareDialog::closeRequested);
    setTexts(catalog_);
}

void CompareDialog::setTexts(const TextCatalog& catalog) {
    catalog_ = catalog;
    setTitle(catalog.loggers.compareTitle);
    close_->setText(catalog.close);
    showRows();
}

void CompareDialog::setDifferences(const std::vector<kc::model::SettingDifference>& differences) {
    differences_ = differences;
    showRows();
}

void CompareDialog::showRows() {
    lead_->setText(differences_.empty() ? catalog_.loggers.compareSame : catalog_.loggers.compareLead);
    const auto value = [this](const std::string& text) {
        return text.empty() ? catalog_.loggers.emptyValue : QString::fromStdString(text);
    };
    QStringList lines;
    for (const kc::model::SettingDifference& difference : differences_) {
        const std::string_view key = kc::model::keyName(difference.key);
        lines << catalog_.loggers.compareRow.arg(
            QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), value(difference.left),
            value(difference.right));
    }
    setLines(list_, lines);
}

QStringList CompareDialog::lines() const {
    return linesOf(list_);
}

} // namespace kc::ui
