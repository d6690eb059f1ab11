/*
 * Shows the state of the plugged-in logger as a coloured dot, status lines, links and action
 * buttons. The constructor builds the widgets once and leaves the buttons without text; display
 * then sets texts, visibility, enabled states and the dot from the view alone, so views may follow
 * each other in any order. The static text functions choose the wording, and the dot's conditions
 * in display have to be kept in step with them. Clicks only leave as signals: the bar changes when
 * its owner displays a new view.
 */
#include "ui/device/device_bar.h"

#include <QDateTime>

#include "backend/hand_off_texts.h"
#include "backend/logger_texts.h"
#include "ui/device/host_os.h"
#include "ui/shared_texts.h"

#include "ui/accessible_interfaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/look.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

namespace {
// The dot's diameter and the ring's width around it, in pixels. The constructor's margins and the
// width limit in resizeEvent are worked out from these numbers, so the texts stay lined up when
// one changes.
constexpr int kDot = 9;
constexpr int kRing = 3;
constexpr int kPadding = 16; // at the sides of the bar
constexpr int kDotGap = 8;
} // namespace

StatusDot::StatusDot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deviceStatusDot"));
    setFixedSize(sizeHint());
}

// 9 px of dot and 3 px of ring on either side make a square of 15 px.
QSize StatusDot::sizeHint() const {
    return {kDot + 2 * kRing, kDot + 2 * kRing};
}

QColor StatusDot::color() const {
    switch (state_) {
    case State::Ready:
        return look::colors().success;
    case State::Ambiguous:
        return look::colors().warning;
    case State::SafeToUnplug:
        return look::colors().dotSafeToUnplug;
    // Idle leaves the switch for the return below it, which also covers a value outside the enum.
    case State::Idle:
        break;
    }
    return look::colors().dotIdle;
}

void StatusDot::setState(State state) {
    // The bar sets the state on every display, so an unchanged one must not cause a repaint.
    if (state == state_)
        return;
    state_ = state;
    update();
}

void StatusDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    QColor c = color();
    // The ring is painted first, in the dot's own colour at 18 % opacity, and the dot over it. Its
    // radius is 4.5 + 3 = 7.5, which just fills the 15 px widget. An idle dot has no ring but
    // keeps the room for it, so nothing shifts when the state changes.
    if (state_ != State::Idle) {
        QColor ring = c;
        ring.setAlphaF(0.18);
        painter.setBrush(ring);
        painter.drawEllipse(centre, kDot / 2.0 + kRing, kDot / 2.0 + kRing);
    }
    painter.setBrush(c);
    painter.drawEllipse(centre, kDot / 2.0, kDot / 2.0);
}

DeviceBar::DeviceBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("deviceBar"));
    setAttribute(Qt::WA_StyledBackground);
    // The dot's ring lies around the dot like a shadow and takes no room: the 16 px before the dot and
    // the 8 px after it are measured from the dot itself.
    auto* outer = new QVBoxLayout(this);
    // 16 - 3 = 13 px to the widget's edge put the dot itself at 16; in the same way the group's
    // spacing of 5 px leaves 8 after the dot.
    outer->setContentsMargins(kPadding - kRing, 12, kPadding, 12);
    outer->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    outer->addLayout(row);

    auto* statusGroup = new QHBoxLayout;
    statusGroup->setSpacing(kDotGap - kRing);
    dot_ = new StatusDot(this);
    status_ = new WrappedTextLabel(this);
    status_->setObjectName(QStringLiteral("deviceStatusLabel"));
    statusGroup->addWidget(dot_, 0, Qt::AlignVCenter);
    // Takes the width it needs up to its limit, so that the text wraps only when it must.
    status_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(status_);
    // A widget rather than a bare layout, so that display can hide the text and its link together
    // and resizeEvent can limit their common width.
    stateRow_ = new QWidget(this);
    auto* stateLine = new QHBoxLayout(stateRow_);
    stateLine->setContentsMargins(0, 0, 0, 0);
    stateLine->setSpacing(8);
    state_ = new WrappedTextLabel(stateRow_);
    state_->setObjectName(QStringLiteral("deviceStateLabel"));
    showInfo_ = new QPushButton(stateRow_);
    showInfo_->setObjectName(QStringLiteral("showInfoButton"));
    look::setButtonStyle(showInfo_, "link");
    stateLine->addWidget(state_, 1);
    stateLine->addWidget(showInfo_, 0, Qt::AlignVCenter);
    lines->addWidget(stateRow_);
    // What the loggers' feature offers for the logger plugged in: its name and its CONFIG.TXT.
    // A line of its own under the whole bar, lined up with the status text.
    loggerRow_ = new QWidget(this);
    auto* loggerLine = new QHBoxLayout(loggerRow_);
    // 3 + 9 + 8 = 20 px, the same as the dot's widget (15) plus the group's spacing (5), which is
    // where the status text begins.
    loggerLine->setContentsMargins(kRing + kDot + kDotGap, 0, 0, 0);
    loggerLine->setSpacing(12);
    // The links stand in the order of these calls; the stretch added after the last one keeps them
    // to the left.
    const auto linkButton = [this, loggerLine](const char* name) {
        auto* button = new QPushButton(loggerRow_);
        button->setObjectName(QString::fromLatin1(name));
        look::setButtonStyle(button, "link");
        loggerLine->addWidget(button, 0, Qt::AlignVCenter);
        return button;
    };
    name_ = linkButton("nameLoggerButton");
    load_ = linkButton("loadFromLoggerButton");
    compare_ = linkButton("compareWithLoggerButton");
    loggerLine->addStretch(1);
    statusGroup->addLayout(lines, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    reveal_ = new QPushButton(this);
    reveal_->setObjectName(QStringLiteral("revealButton"));
    look::setButtonStyle(reveal_, "secondary");
    eject_ = new QPushButton(this);
    eject_->setObjectName(QStringLiteral("ejectButton"));
    look::setButtonStyle(eject_, "secondary");
    write_ = new QPushButton(this);
    write_->setObjectName(QStringLiteral("writeButton"));
    look::setButtonStyle(write_, "primary");
    actions->addWidget(reveal_);
    actions->addWidget(eject_);
    actions->addWidget(write_);

    row->addLayout(statusGroup, 1);
    row->addStretch(0);
    row->addLayout(actions, 0);
    outer->addWidget(loggerRow_);

    connect(reveal_, &QPushButton::clicked, this, &DeviceBar::revealRequested);
    connect(eject_, &QPushButton::clicked, this, &DeviceBar::ejectRequested);
    connect(write_, &QPushButton::clicked, this, &DeviceBar::writeRequested);
    connect(showInfo_, &QPushButton::clicked, this, &DeviceBar::showInfoRequested);
    connect(name_, &QPushButton::clicked, this, &DeviceBar::nameRequested);
    connect(load_, &QPushButton::clicked, this, &DeviceBar::loadFromLoggerRequested);
    connect(compare_, &QPushButton::clicked, this, &DeviceBar::compareRequested);
    // Gives the buttons their first texts. Write and Eject start disabled, because the default
    // view's reason for both is NoDrive.
    display(DeviceBarView{});
}

// Seconds are cut off, not rounded: 14:05:59 shows as 14:05.
QString localTimeText(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The first case that holds wins: several drives, one connected drive, safe to unplug, waiting. A
// drive that is present therefore hides the message about an earlier eject.
QString DeviceBar::statusText(const DeviceBarView& view) {
    const DeviceVolumeStatus& volume = view.volume;
    if (volume.ambiguous)
        return sharedText(kc::backend::hand_off_text::kMultipleDrives);
    if (volume.present) {
        const QString connected =
            view.loggerName ? sharedText(kc::backend::logger_text::kNamedConnected).arg(*view.loggerName)
                            : sharedText(kc::backend::hand_off_text::kConnected);
        // A line may break after a "/" of the path, never at a hyphen inside one of its names.
        const QString path = QString(drivePath(volume.path)).replace(u'-', QChar(0x2011));
        // Without a known path the brackets are left out too.
        return path.isEmpty() ? connected : connected + QStringLiteral(" (") + path + u')';
    }
    // While armed, the run's panel says when to unplug; an eject from before the run is over and done.
    if (view.safeToUnplug && !view.armed)
        return tr("Safe to unplug Q-4800 \u2014 then long-press power to apply the settings.");
    return sharedText(kc::backend::hand_off_text::kWaitingDevice);
}

// A waiting CONFIG.TXT is asked about before the settings taken, so it wins if both hold. An empty
// result makes display hide the whole line.
QString DeviceBar::stateText(const DeviceBarView& view) {
    if (!view.volume.ready() || !view.state)
        return {};
    if (view.state->configPending)
        return tr("CONFIG.TXT is waiting on Q-4800 \u2014 unplug and long-press power to apply");
    if (view.state->taken())
        return view.state->infoModifiedAt ? tr("Q-4800 took the settings (INFO.TXT from %1)")
                                                .arg(localTimeText(*view.state->infoModifiedAt))
                                          : tr("Q-4800 took the settings (INFO.TXT)");
    return {};
}

void DeviceBar::display(const DeviceBarView& view) {
    const DeviceVolumeStatus& volume = view.volume;
    const bool ready = volume.ready();
    // SafeToUnplug needs no drive present and no armed run, just as its text in statusText does;
    // changing one without the other would let colour and wording disagree.
    StatusDot::State dot = StatusDot::State::Idle;
    if (ready)
        dot = StatusDot::State::Ready;
    else if (volume.ambiguous)
        dot = StatusDot::State::Ambiguous;
    else if (view.safeToUnplug && !view.armed && !volume.present)
        dot = StatusDot::State::SafeToUnplug;
    dot_->setState(dot);
    accessibility::showStatus(status_, statusText(view));
    const QString state = stateText(view);
    accessibility::showStatus(state_, state);
    showInfo_->setText(tr("Show INFO.TXT"));
    // DeviceSession::openInfo opens nothing without infoText, so the link is offered only when
    // there is one.
    showInfo_->setVisible(!state.isEmpty() && view.state && view.state->taken() &&
                          view.state->infoText.has_value());
    stateRow_->setVisible(!state.isEmpty());
    reveal_->setText(revealText());
    reveal_->setEnabled(ready && !view.ejecting);
    eject_->setText(view.ejecting ? tr("Ejecting\u2026") : tr("Eject"));
    // The rule behind this is worked out before the view gets here; the bar only compares the
    // reason with None.
    eject_->setEnabled(view.eject == Unavailable::None);
    // A disabled action says why, to the pointer and to the screen reader; its own progress says enough.
    const QString ejectWhy = view.ejecting ? QString() : unavailableText(DriveAction::Eject, view.eject);
    // Set even when empty, which clears the reason a former view left behind.
    eject_->setToolTip(ejectWhy);
    eject_->setAccessibleDescription(ejectWhy);
    write_->setText(view.writing ? tr("Writing\u2026") : tr("Write CONFIG.TXT to Q-4800"));
    write_->setEnabled(view.write == Unavailable::None);
    const QString writeWhy = view.writing ? QString() : unavailableText(DriveAction::Write, view.write);
    write_->setToolTip(writeWhy);
    write_->setAccessibleDescription(writeWhy);
    // The logger links have no Unavailable reason of their own, so the bar itself holds them back
    // during a write, an eject or an armed run.
    const bool idle = ready && !view.writing && !view.ejecting && !view.armed;
    // Loading and comparing need CONFIG.TXT still waiting on the drive.
    const bool pending = view.state && view.state->configPending;
    name_->setText(tr("Name this logger\u2026"));
    name_->setVisible(ready);
    name_->setEnabled(idle && view.canName);
    // Only a missing identity is explained; a link held back by a running action gets no tooltip.
    name_->setToolTip(ready && !view.canName ? sharedText(kc::backend::logger_text::kNoIdentity) : QString());
    name_->setAccessibleDescription(name_->toolTip());
    load_->setText(tr("Load from logger"));
    load_->setVisible(ready);
    load_->setEnabled(idle && pending);
    compare_->setText(tr("Compare with logger"));
    compare_->setVisible(ready);
    compare_->setEnabled(idle && pending);
    loggerRow_->setVisible(ready);
}

void DeviceBar::resizeEvent(QResizeEvent* event) {
    // The status group takes at most 55 % of the bar's inner width.
    const int group = static_cast<int>((width() - 2 * kPadding) * 0.55);
    // A bar 1000 px wide gives (1000 - 32) * 0.55 = 532 for the group and 532 - 9 - 8 = 515 for
    // the text. In a bar under about 63 px the result would be negative, hence the floor of 0.
    status_->setMaximumWidth(qMax(0, group - kDot - kDotGap));
    // The second line, link included, ends at the same limit as the first.
    stateRow_->setMaximumWidth(status_->maximumWidth());
    QFrame::resizeEvent(event);
}

} // namespace kc::ui
