/*
 * Builds a strip of three text lines and two buttons, and fills it from the state of a
 * FleetController. The constructor makes and places the widgets and leaves the strip hidden;
 * display() then derives texts, visibility and button states afresh from the controller's run and
 * last drive. Clicks only go out as stopRequested and closeRequested, so their effect shows at the
 * next display() call.
 */
#include "ui/fleet/fleet_panel.h"

#include "ui/accessible_interfaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/fleet_run.h"
#include "ui/drive_result_text.h"
#include "ui/look.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

FleetPanel::FleetPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("fleetPanel"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("fleetProgressLabel"));
    QFont bold = progress_->font();
    bold.setBold(true);
    progress_->setFont(bold);
    state_ = new WrappedTextLabel(this);
    state_->setObjectName(QStringLiteral("fleetStateLabel"));
    last_ = new WrappedTextLabel(this);
    last_->setObjectName(QStringLiteral("fleetLastDriveLabel"));
    for (QLabel* label : {progress_, state_, last_}) {
        // Paths, logger names and messages end up in these labels; as plain text, a "<" in one of
        // them is not taken for markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        text->addWidget(label);
    }
    // Announced like the notice, so that a screen reader follows the run.
    state_->setAccessibleDescription(QStringLiteral("status"));
    // The stretch of 1 gives the texts the spare width; the buttons, with 0, keep their own.
    row->addLayout(text, 1);
    stop_ = new QPushButton(this);
    stop_->setObjectName(QStringLiteral("fleetStopButton"));
    look::setButtonStyle(stop_, "danger");
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("fleetCloseButton"));
    look::setButtonStyle(close_, "secondary");
    row->addWidget(stop_, 0, Qt::AlignVCenter);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    connect(stop_, &QPushButton::clicked, this, &FleetPanel::stopRequested);
    connect(close_, &QPushButton::clicked, this, &FleetPanel::closeRequested);
    hide();
}

void FleetPanel::display(const FleetController& fleet) {
    // Set before the check for a run, so that the panel follows panelShown() even when there is
    // none.
    setVisible(fleet.panelShown());
    const std::optional<model::FleetRun>& shown = fleet.run();
    if (!shown)
        return;
    const model::FleetRun& run = *shown;
    const QString done = QString::number(run.done());
    const QString count = QString::number(run.count());
    switch (run.phase()) {
    case model::FleetPhase::Finished:
        accessibility::showStatus(progress_, tr("Done: %1 of %2 devices written.").arg(done, count));
        break;
    case model::FleetPhase::Stopped:
        accessibility::showStatus(progress_, tr("Stopped: %1 of %2 devices written.").arg(done, count));
        break;
    case model::FleetPhase::Failed:
        accessibility::showStatus(progress_,
                                  tr("Stopped after a failure: %1 of %2 devices written.").arg(done, count));
        break;
    // Covers the phases of a run still going on, whether it writes or waits.
    default:
        accessibility::showStatus(progress_,
                                  tr("Writing to several devices: %1 of %2 done").arg(done, count));
        break;
    }
    // Stays empty once the run is over, and the label is then hidden. While writing, a requested
    // stop takes precedence over the path.
    QString state;
    if (run.phase() == model::FleetPhase::Writing)
        state = run.stopRequested() ? tr("Stopping after this device\u2026")
                                    : tr("Writing to %1, reading it back and ejecting it\u2026")
                                          .arg(QString::fromStdString(run.drivePath()));
    else if (run.phase() == model::FleetPhase::WaitingForDrive)
        state = tr("Plug in the next Q-4800.");
    else if (run.phase() == model::FleetPhase::WaitingForRemoval)
        state = tr("Unplug the Q-4800, then plug in the next.");
    accessibility::showStatus(state_, state);
    state_->setVisible(!state.isEmpty());
    if (const auto& last = fleet.lastDrive()) {
        QString result = driveResultText(last->write, last->verification, last->eject);
        if (const auto message = shownMessage(*last))
            result += QStringLiteral(" \u2014 ") + *message;
        // A named logger is told by its name before its path.
        const QString path = QString::fromStdString(last->drive ? last->drive->path : run.drivePath());
        const std::optional<std::string> name = last->entry ? last->entry->loggerName : std::nullopt;
        // Name "North" and path "/dev/sdb" give "Last device (North, /dev/sdb): ...", without a
        // name just the path. Both values go into one arg() call, so a "%2" inside a path is not
        // replaced by the result.
        last_->setText(tr("Last device (%1): %2")
                           .arg(name ? tr("%1, %2").arg(QString::fromStdString(*name), path) : path, result));
        last_->setVisible(true);
    } else {
        last_->setVisible(false);
    }
    stop_->setText(tr("Stop"));
    // Stop and Close take turns on armed(). After a click Stop stays in view but disabled until
    // the run is no longer armed.
    stop_->setVisible(fleet.armed());
    stop_->setEnabled(!run.stopRequested());
    close_->setText(tr("Close"));
    close_->setVisible(!fleet.armed());
}

} // namespace kc::ui
