#include "ui/fleet/fleet_dialog.h"

#include "ui/tab_order.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <utility>

#include "ui/chevron.h"
#include "ui/look.h"

namespace kc::ui {

namespace {

// The look's border takes Qt's own arrows away; the box draws its chevrons in their place.
class CountBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // The base class paints first so that the chevrons land on top. Their rectangles come from the
    // style, so they follow wherever it places the up and down parts.
    void paintEvent(QPaintEvent* event) override {
        QSpinBox::paintEvent(event);
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        for (const auto& [control, up] :
             {std::pair{QStyle::SC_SpinBoxUp, true}, {QStyle::SC_SpinBoxDown, false}})
            paintChevron(this, style()->subControlRect(QStyle::CC_SpinBox, &option, control, this), up);
    }
};

} // namespace

FleetDialog::FleetDialog(QWidget* host) : OverlayDialog(host) {
    setObjectName(QStringLiteral("fleetDialog"));
    lead_ = addLeadLine(QString());
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    countLabel_ = new QLabel(panel());
    count_ = new CountBox(panel());
    count_->setObjectName(QStringLiteral("fleetCountBox"));
    count_->setRange(1, kMaxCount);
    count_->setFixedHeight(look::kControlHeight);
    count_->setMinimumWidth(90);
    countLabel_->setBuddy(count_);
    row->addWidget(countLabel_);
    row->addWidget(count_);
    row->addStretch(1);
    bodyLayout()->addLayout(row);
    cancel_ = addButton(QString(), ButtonStyle::Secondary);
    cancel_->setObjectName(QStringLiteral("fleetCancelButton"));
    roster_ = addButton(QString(), ButtonStyle::Secondary);
    roster_->setObjectName(QStringLiteral("fleetRosterButton"));
    start_ = addButton(QString(), ButtonStyle::Primary);
    start_->setObjectName(QStringLiteral("fleetStartButton"));
    connect(roster_, &QPushButton::clicked, this, [this] { emit rosterRequested(count_->value()); });
    connect(cancel_, &QPushButton::clicked, this, &FleetDialog::cancelRequested);
    connect(start_, &QPushButton::clicked, this, [this] { emit startRequested(count_->value()); });
    setTitle(tr("Write to several devices"));
    lead_->setText(
        tr("Each Q-4800 you plug in gets this configuration: CONFIG.TXT is written, read back and the drive "
           "ejected. One device at a time: unplug each one once it is ejected, then plug in the next."));
    countLabel_->setText(tr("Number of devices"));
    count_->setAccessibleName(tr("Number of devices"));
    cancel_->setText(tr("Cancel"));
    roster_->setText(tr("Roster\u2026"));
    start_->setText(tr("Start"));
}

void FleetDialog::open() {
    count_->setValue(kInitialCount);
    // With the initial 3 selected, typing 5 replaces it instead of joining on to it.
    count_->selectAll();
    openDialog(count_);
}

// Escape is handled and accepted before the base class sees it. Enter goes to a focused button
// first, so that Enter on Cancel does not start a run. Both the main Return key and the keypad
// Enter count.
void FleetDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit cancelRequested();
        return;
    }
    // Enter on a focused button is that button (Cancel cancels); elsewhere it starts.
    if (accessibility::clickFocusedButtonOnEnter(event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit startRequested(count_->value());
        return;
    }
    OverlayDialog::keyPressEvent(event);
}

} // namespace kc::ui
