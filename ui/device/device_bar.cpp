#include "ui/device/device_bar.h"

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
constexpr int kDot = 9;
constexpr int kRing = 3;
constexpr int kPadding = 16; // at the sides of the bar
constexpr int kDotGap = 8;
} // namespace

StatusDot::StatusDot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deviceStatusDot"));
    setFixedSize(sizeHint());
}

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
    case State::Idle:
        break;
    }
    return look::colors().dotIdle;
}

void StatusDot::setState(State state) {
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
    loggerLine->setContentsMargins(kRing + kDot + kDotGap, 0, 0, 0);
    loggerLine->setSpacing(12);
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
    display(DeviceBarView{}, buildCatalog(HostOs::Other));
}

QString DeviceBar::statusText(const DeviceBarView& view, const TextCatalog& catalog) {
    const DeviceVolumeStatus& volume = view.volume;
    if (volume.ambiguous)
        return catalog.multipleDrives;
    if (volume.present) {
        const QString connected =
            view.loggerName ? catalog.loggers.namedConnected.arg(*view.loggerName) : catalog.connected;
        // A line may break after a "/" of the path, never at a hyphen inside one of its names.
        const QString path = QString(drivePath(volume.path)).replace(u'-', QChar(0x2011));
        return path.isEmpty() ? connected : connected + QStringLiteral(" (") + path + u')';
    }
    // While armed, the run's panel says when to unplug; an eject from before the run is over and done.
    if (view.safeToUnplug && !view.armed)
        return catalog.safeToUnplug;
    return catalog.waitingDevice;
}

QString DeviceBar::stateText(const DeviceBarView& view, const TextCatalog& catalog) {
    if (!view.volume.ready() || !view.state)
        return {};
    if (view.state->configPending)
        return catalog.configWaiting;
    if (view.state->taken())
        return view.state->infoModifiedAt
                   ? catalog.settingsTaken.arg(localTimeText(*view.state->infoModifiedAt))
                   : catalog.settingsTakenUndated;
    return {};
}

void DeviceBar::display(const DeviceBarView& view, const TextCatalog& catalog) {
    const DeviceVolumeStatus& volume = view.volume;
    const bool ready = volume.ready();
    StatusDot::State dot = StatusDot::State::Idle;
    if (ready)
        dot = StatusDot::State::Ready;
    else if (volume.ambiguous)
        dot = StatusDot::State::Ambiguous;
    else if (view.safeToUnplug && !view.armed && !volume.present)
        dot = StatusDot::State::SafeToUnplug;
    dot_->setState(dot);
    accessibility::showStatus(status_, statusText(view, catalog));
    const QString state = stateText(view, catalog);
    accessibility::showStatus(state_, state);
    showInfo_->setText(catalog.showInfo);
    showInfo_->setVisible(!state.isEmpty() && view.state && view.state->taken() &&
                          view.state->infoText.has_value());
    stateRow_->setVisible(!state.isEmpty());
    reveal_->setText(catalog.reveal);
    reveal_->setEnabled(ready && !view.ejecting);
    eject_->setText(view.ejecting ? catalog.ejecting : catalog.eject);
    eject_->setEnabled(view.eject == Unavailable::None);
    // A disabled action says why, to the pointer and to the screen reader; its own progress says enough.
    const QString ejectWhy =
        view.ejecting ? QString() : unavailableText(DriveAction::Eject, view.eject, catalog);
    eject_->setToolTip(ejectWhy);
    eject_->setAccessibleDescription(ejectWhy);
    write_->setText(view.writing ? catalog.writing : catalog.write);
    write_->setEnabled(view.write == Unavailable::None);
    const QString writeWhy =
        view.writing ? QString() : unavailableText(DriveAction::Write, view.write, catalog);
    write_->setToolTip(writeWhy);
    write_->setAccessibleDescription(writeWhy);
    const bool idle = ready && !view.writing && !view.ejecting && !view.armed;
    const bool pending = view.state && view.state->configPending;
    name_->setText(catalog.loggers.nameLogger);
    name_->setVisible(ready);
    name_->setEnabled(idle && view.canName);
    name_->setToolTip(ready && !view.canName ? catalog.loggers.noIdentity : QString());
    name_->setAccessibleDescription(name_->toolTip());
    load_->setText(catalog.loggers.loadFromLogger);
    load_->setVisible(ready);
    load_->setEnabled(idle && pending);
    compare_->setText(catalog.loggers.compare);
    compare_->setVisible(ready);
    compare_->setEnabled(idle && pending);
    loggerRow_->setVisible(ready);
}

void DeviceBar::resizeEvent(QResizeEvent* event) {
    // The status group takes at most 55 % of the bar's inner width.
    const int group = static_cast<int>((width() - 2 * kPadding) * 0.55);
    status_->setMaximumWidth(qMax(0, group - kDot - kDotGap));
    stateRow_->setMaximumWidth(status_->maximumWidth());
    QFrame::resizeEvent(event);
}

} // namespace kc::ui
