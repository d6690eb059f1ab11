#include "ui/overlay_dialog.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "ui/accessibility.h"
#include "ui/look.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

namespace {
constexpr int kMaxPanelWidth = 480;
constexpr int kSideGap = 16; // the panel is at most the window width less 32 px
constexpr int kFadeMs = 160;
} // namespace

OverlayDialog::OverlayDialog(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("overlayDialog"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("overlayPanel"));
    panel_->setAttribute(Qt::WA_StyledBackground);
    auto* shadow = new QGraphicsDropShadowEffect(panel_);
    shadow->setOffset(0, 12);
    shadow->setBlurRadius(40);
    shadow->setColor(look::qColor(look::kShadow, look::kShadowAlpha));
    panel_->setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(18, 18, 18, 14);
    column->setSpacing(0);
    title_ = new WrappedTextLabel(panel_);
    title_->setObjectName(QStringLiteral("overlayTitle"));
    title_->setWordWrap(true);
    title_->setTextFormat(Qt::PlainText);
    title_->setAccessibleName(QString());
    column->addWidget(title_);
    column->addSpacing(8);
    body_ = new QVBoxLayout;
    body_->setSpacing(0);
    column->addLayout(body_);
    column->addSpacing(12);
    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(8);
    buttons_->addStretch(1);
    column->addLayout(buttons_);

    fade_ = new QVariantAnimation(this);
    fade_->setStartValue(0);
    fade_->setEndValue(look::kBackdropAlpha);
    fade_->setDuration(kFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        backdropAlpha_ = value.toInt();
        update();
    });

    host->installEventFilter(this);
    hide();
}

void OverlayDialog::setTitle(const QString& title) {
    title_->setText(title);
}

QLabel* OverlayDialog::addLeadLine(const QString& text) {
    auto* lead = new WrappedTextLabel(text, panel_);
    lead->setObjectName(QStringLiteral("overlayLead"));
    lead->setWordWrap(true);
    lead->setTextFormat(Qt::PlainText);
    body_->addWidget(lead);
    body_->addSpacing(6);
    return lead;
}

QWidget* OverlayDialog::addNumberedList(const QStringList& items) {
    auto* list = new QWidget(panel_);
    list->setObjectName(QStringLiteral("numberedList"));
    auto* grid = new QGridLayout(list);
    // The 12 px below the list and the 12 px above the buttons are one gap, as margins collapse.
    grid->setContentsMargins(18, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < items.size(); ++i) {
        auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), list);
        number->setObjectName(QStringLiteral("listNumber"));
        number->setAlignment(Qt::AlignRight | Qt::AlignTop);
        auto* text = new WrappedTextLabel(items[i], list);
        text->setObjectName(QStringLiteral("listItem"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        grid->addWidget(number, i, 0);
        grid->addWidget(text, i, 1);
    }
    grid->setColumnStretch(1, 1);
    body_->addWidget(list);
    return list;
}

QPushButton* OverlayDialog::addButton(const QString& text, ButtonStyle style) {
    auto* button = new QPushButton(text, panel_);
    look::setButtonStyle(button, style == ButtonStyle::Primary  ? "primary"
                                 : style == ButtonStyle::Danger ? "danger"
                                                                : "secondary");
    buttons_->addWidget(button);
    return button;
}

void OverlayDialog::openDialog(QWidget* focus) {
    const bool wasOpen = isVisible();
    layoutOnHost();
    show();
    raise();
    // The notice stays in front of every dialog.
    if (QWidget* notice =
            parentWidget()->findChild<QWidget*>(QStringLiteral("noticePanel"), Qt::FindDirectChildrenOnly))
        notice->raise();
    if (!wasOpen) {
        QWidget* current = QApplication::focusWidget();
        focusBeforeOpen_ = (current && !isAncestorOf(current)) ? current : nullptr;
        backdropAlpha_ = 0;
        fade_->start();
    }
    if (!focus)
        focus = panel_->findChild<QPushButton*>();
    if (focus)
        focus->setFocus(Qt::PopupFocusReason);
}

void OverlayDialog::closeDialog() {
    fade_->stop();
    hide();
    // Keyboard users go on where they were before the dialog opened.
    if (focusBeforeOpen_ && focusBeforeOpen_->isVisible() && focusBeforeOpen_->isEnabled())
        focusBeforeOpen_->setFocus(Qt::OtherFocusReason);
    focusBeforeOpen_ = nullptr;
}

void OverlayDialog::layoutOnHost() {
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    const int width = qMax(0, qMin(kMaxPanelWidth, host->width() - 2 * kSideGap));
    QLayout* layout = panel_->layout();
    const int height =
        qMin(host->height() - 2 * kSideGap, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                                        : layout->totalSizeHint().height());
    panel_->setGeometry((host->width() - width) / 2, (host->height() - height) / 2, width, height);
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        layoutOnHost();
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), look::qColor(look::kBackdrop, backdropAlpha_));
}

void OverlayDialog::mousePressEvent(QMouseEvent* event) {
    // A click beside the panel does nothing, and nothing beneath receives it.
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent* event) {
    // Escape does not close these dialogs; keys never reach the screen beneath.
    event->accept();
}

QList<QWidget*> OverlayDialog::focusChain() const {
    // The order in which the widgets were created, which is their visual order here.
    QList<QWidget*> chain;
    for (QWidget* w : panel_->findChildren<QWidget*>())
        if (w->isVisibleTo(panel_) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain << w;
    // The notice stays usable in front of the dialog, so its Close is reachable from here.
    if (QWidget* notice =
            parentWidget()->findChild<QWidget*>(QStringLiteral("noticePanel"), Qt::FindDirectChildrenOnly))
        chain << accessibility::tabStopsIn(notice);
    return chain;
}

bool OverlayDialog::focusNextPrevChild(bool next) {
    // Tab cycles inside the panel (and the notice) only.
    accessibility::moveFocusAlong(focusChain(), next);
    return true;
}

} // namespace kc::ui
