#include "ui/device/device_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/look.h"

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
        return QColor(look::kSuccess);
    case State::Ambiguous:
        return QColor(look::kWarning);
    case State::Idle:
        break;
    }
    return QColor(look::kDotIdle);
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
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding - kRing, 12, kPadding, 12);
    row->setSpacing(12);

    auto* statusGroup = new QHBoxLayout;
    statusGroup->setSpacing(kDotGap - kRing);
    dot_ = new StatusDot(this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("deviceStatusLabel"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    statusGroup->addWidget(dot_, 0, Qt::AlignVCenter);
    // Takes the width it needs up to its limit, so that the text wraps only when it must.
    status_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    statusGroup->addWidget(status_, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    reveal_ = new QPushButton(this);
    reveal_->setObjectName(QStringLiteral("revealButton"));
    look::setButtonStyle(reveal_, "secondary");
    write_ = new QPushButton(this);
    write_->setObjectName(QStringLiteral("writeButton"));
    look::setButtonStyle(write_, "primary");
    actions->addWidget(reveal_);
    actions->addWidget(write_);

    row->addLayout(statusGroup, 1);
    row->addStretch(0);
    row->addLayout(actions, 0);

    connect(reveal_, &QPushButton::clicked, this, &DeviceBar::revealRequested);
    connect(write_, &QPushButton::clicked, this, &DeviceBar::writeRequested);
    display(DeviceVolumeStatus{}, buildCatalog(HostOs::Other), false, true);
}

QString DeviceBar::statusText(const DeviceVolumeStatus& volume, const TextCatalog& catalog) {
    if (volume.ambiguous)
        return catalog.multipleDrives;
    if (volume.present)
        return volume.path.isEmpty() ? catalog.connected
                                     : catalog.connected + QStringLiteral(" (") + volume.path + u')';
    return catalog.waitingDevice;
}

void DeviceBar::display(const DeviceVolumeStatus& volume, const TextCatalog& catalog, bool writing,
                        bool canWrite) {
    const bool ready = volume.ready();
    dot_->setState(ready ? StatusDot::State::Ready
                         : (volume.ambiguous ? StatusDot::State::Ambiguous : StatusDot::State::Idle));
    status_->setText(statusText(volume, catalog));
    reveal_->setText(catalog.reveal);
    reveal_->setEnabled(ready);
    write_->setText(writing ? catalog.writing : catalog.write);
    write_->setEnabled(ready && canWrite && !writing);
}

void DeviceBar::resizeEvent(QResizeEvent* event) {
    // The status group takes at most 55 % of the bar's inner width.
    const int group = static_cast<int>((width() - 2 * kPadding) * 0.55);
    status_->setMaximumWidth(qMax(0, group - kDot - kDotGap));
    QFrame::resizeEvent(event);
}

} // namespace kc::ui
