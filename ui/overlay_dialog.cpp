#include "ui/overlay_dialog.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <array>
#include <vector>

#include "ui/accessible_interfaces.h"
#include "ui/look.h"
#include "ui/tab_order.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

namespace {
constexpr int kMaxPanelWidth = 480;
constexpr int kSideGap = 16; // the panel is at most the window width less 32 px
constexpr int kFadeMs = 160;
// The panel's shadow: 12 px down, blurred by 40.
constexpr QPointF kShadowOffset(0, 12);
constexpr qreal kShadowBlur = 40;
// How far the shadow reaches beyond the panel: Qt's shadow spreads twice the blur radius, plus the offset.
constexpr int kShadowReach = 2 * static_cast<int>(kShadowBlur) + 12;

// Takes the panel out of `image` (the panel with its shadow, premultiplied) where `panel` (premultiplied, of
// the same pixel ratio) lies at `at`, leaving what the shadow adds: the colour s for which image = panel + s
// * (1 - alpha(panel)). Beneath the panel's opaque inside nothing of s shows and it stays transparent.
void takeOutPanel(QImage& image, const QImage& panel, QPoint at) {
    for (int y = 0; y < panel.height(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(panel.constScanLine(y));
        auto* a = reinterpret_cast<QRgb*>(image.scanLine(y + at.y())) + at.x();
        for (int x = 0; x < panel.width(); ++x) {
            const int cover = qAlpha(b[x]);
            if (cover == 255) {
                a[x] = 0;
            } else if (cover > 0) {
                const auto channel = [&](int top, int whole) {
                    return std::clamp((2 * (whole - top) * 255 + (255 - cover)) / (2 * (255 - cover)), 0,
                                      255);
                };
                const int alpha = channel(qAlpha(b[x]), qAlpha(a[x]));
                a[x] = qRgba(std::min(alpha, channel(qRed(b[x]), qRed(a[x]))),
                             std::min(alpha, channel(qGreen(b[x]), qGreen(a[x]))),
                             std::min(alpha, channel(qBlue(b[x]), qBlue(a[x]))), alpha);
            }
        }
    }
}

constexpr int kCornerRadius = 10;
// A shadow is the same all along a straight edge once a corner's rounding and blur are behind: it is made for
// a panel this large at most, whose middle row and column are that far from every corner, and stretched
// along the edges of a larger one.
constexpr int kShadowTemplate = 2 * (2 * static_cast<int>(kShadowBlur) + kCornerRadius) + 1;

// What the shadow effect adds around a white panel of `size` with rounded corners: the effect's own output
// with the panel itself taken out again, device pixel ratio `ratio`, reaching kShadowReach beyond the panel.
QImage castShadow(QSize size, qreal ratio) {
    const QSize whole = size + QSize(2 * kShadowReach, 2 * kShadowReach);
    QImage panel(size * ratio, QImage::Format_ARGB32_Premultiplied);
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    {
        QPainter painter(&panel);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(look::qColor(look::kPanel));
        painter.drawRoundedRect(QRectF(QPointF(), QSizeF(size)), kCornerRadius, kCornerRadius);
    }
    QImage shadow(whole * ratio, QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ratio);
    shadow.fill(Qt::transparent);
    {
        QGraphicsScene scene;
        QGraphicsPixmapItem* item = scene.addPixmap(QPixmap::fromImage(panel));
        auto* effect = new QGraphicsDropShadowEffect;
        effect->setOffset(kShadowOffset);
        effect->setBlurRadius(kShadowBlur);
        effect->setColor(look::qColor(look::kShadow, look::kShadowAlpha));
        item->setGraphicsEffect(effect);
        QPainter painter(&shadow);
        const QRectF area{QPointF(), QSizeF(whole)};
        scene.render(&painter, area, area.translated(-kShadowReach, -kShadowReach));
    }
    takeOutPanel(shadow, panel, QPoint(kShadowReach, kShadowReach) * ratio);
    return shadow;
}

// Shadows made so far, by panel size (up to the template's) and device pixel ratio: every dialog shares them.
const QImage& shadowFor(QSize size, qreal ratio) {
    struct Made {
        QSize size;
        qreal ratio;
        QImage image;
    };
    static std::vector<Made> made;
    const QSize key = size.boundedTo(QSize(kShadowTemplate, kShadowTemplate));
    for (const Made& m : made)
        if (m.size == key && qFuzzyCompare(m.ratio, ratio))
            return m.image;
    made.push_back({key, ratio, castShadow(key, ratio)});
    return made.back().image;
}

// Where the pieces of a shadow image `from` pixels long go along a `to` pixels long edge: the start and the
// end as they are, the one pixel in the middle repeated in between.
struct Slice {
    int from;
    int fromLength;
    int to;
    int toLength;
};
std::array<Slice, 3> slices(int from, int to) {
    const int middle = from / 2;
    const int stretch = to - from; // >= 0
    return {Slice{0, middle, 0, middle}, Slice{middle, 1, middle, stretch + 1},
            Slice{middle + 1, from - middle - 1, middle + 1 + stretch, from - middle - 1}};
}

void paintShadow(QPainter& painter, const QRect& panel, qreal ratio) {
    const QImage& image = shadowFor(panel.size(), ratio);
    const QPointF origin = panel.topLeft() - QPointF(kShadowReach, kShadowReach);
    const QSize whole = (panel.size() + QSize(2 * kShadowReach, 2 * kShadowReach)) * ratio;
    for (const Slice& x : slices(image.width(), std::max(whole.width(), image.width())))
        for (const Slice& y : slices(image.height(), std::max(whole.height(), image.height())))
            if (x.fromLength > 0 && y.fromLength > 0)
                painter.drawImage(
                    QRectF(origin + QPointF(x.to, y.to) / ratio, QSizeF(x.toLength, y.toLength) / ratio),
                    image, QRectF(x.from, y.from, x.fromLength, y.fromLength));
}
} // namespace

OverlayDialog::OverlayDialog(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("overlayDialog"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("overlayPanel"));
    panel_->setAttribute(Qt::WA_StyledBackground);

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(18, 18, 18, 14);
    column->setSpacing(0);
    title_ = new WrappedTextLabel(panel_);
    title_->setObjectName(QStringLiteral("overlayTitle"));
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
    if (style == ButtonStyle::Primary && !defaultButton_)
        defaultButton_ = button;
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
    // A control that cannot take the focus now (a default button still disabled) gives it to the first
    // one that can, so that the keyboard is never left behind the backdrop.
    const auto canTake = [](const QWidget* w) {
        return w && w->isVisibleTo(w->window()) && w->isEnabled();
    };
    if (!canTake(focus))
        focus = canTake(defaultButton_) ? defaultButton_ : nullptr;
    if (!focus)
        for (QPushButton* button : panel_->findChildren<QPushButton*>())
            if (canTake(button)) {
                focus = button;
                break;
            }
    if (focus)
        focus->setFocus(Qt::PopupFocusReason);
    // Heard at once, before the focused control: which dialog this is.
    if (!wasOpen)
        accessibility::announce(this, title_->text());
}

void OverlayDialog::setOpen(bool open) {
    if (open && !isOpen())
        openDialog();
    else if (!open && isOpen())
        closeDialog();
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
    paintShadow(painter, panel_->geometry(), devicePixelRatioF());
}

void OverlayDialog::prepareShadow() {
    layoutOnHost();
    shadowFor(panel_->size(), devicePixelRatioF());
}

void OverlayDialog::mousePressEvent(QMouseEvent* event) {
    // A click beside the panel does nothing, and nothing beneath receives it.
    event->accept();
}

void OverlayDialog::keyPressEvent(QKeyEvent* event) {
    if (accessibility::clickFocusedButtonOnEnter(event))
        return;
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
