/*
 * Fills, sizes and places the notice panel over the window. display() takes in the message: it
 * sets the label, has place() work out the geometry from that text, then shows, raises and
 * announces the panel. The text must be set before place() runs, because width and height are
 * measured from it. While the panel is shown, the event filter runs place() again when the window
 * resizes or a registered bar moves, resizes, appears or goes.
 */
#include "ui/shell/error_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "ui/accessible_interfaces.h"
#include "ui/look.h"
#include "ui/wrapped_text_label.h"

namespace kc::ui {

namespace {

// Qt passes the class name with its namespaces, so the comparison needs the full name; nullptr
// leaves other objects to Qt's remaining factories.
QAccessibleInterface* noticeAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("kc::ui::ErrorNotice") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    return nullptr;
}

} // namespace

void installNoticeAccessibility() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(&noticeAccessible);
        installed = true;
    }
}

ErrorNotice::ErrorNotice(QWidget* window) : QFrame(window) {
    setObjectName(QStringLiteral("noticePanel"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    label_ = new WrappedTextLabel(this);
    label_->setObjectName(QStringLiteral("noticeLabel"));
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("noticeScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    // setWidget() makes the label a child of the viewport; being resizable, it follows the
    // viewport's width and wraps there.
    scroll_->setWidget(label_);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("noticeCloseButton"));
    // Reachable with Tab, but a click on Close does not pull the focus away from where the user works.
    close_->setFocusPolicy(Qt::TabFocus);
    // Focus can come to Close from anywhere in the application. Widgets inside the notice are not
    // remembered, and a null `old` keeps the earlier one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == close_ && old && !isAncestorOf(old))
            focusBeforeClose_ = old;
    });
    look::setButtonStyle(close_, "secondary");
    row->addWidget(scroll_, 1);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    setMaximumWidth(kMaxWidth);
    connect(close_, &QPushButton::clicked, this, &ErrorNotice::closeRequested);
    window->installEventFilter(this);
    hide();
}

QString ErrorNotice::text() const {
    // isHidden() rather than !isVisible(): a notice set before the window itself is shown still
    // counts.
    return isHidden() ? QString() : label_->text();
}

void ErrorNotice::display(const std::optional<QString>& text, const QString& closeText) {
    close_->setText(closeText);
    if (!text) {
        // Read before hide(), which takes the focus away from Close. If the focus was elsewhere,
        // it is left there.
        const bool closedByKeyboard = close_->hasFocus();
        hide();
        if (closedByKeyboard && focusBeforeClose_ && focusBeforeClose_->isVisible() &&
            focusBeforeClose_->isEnabled())
            focusBeforeClose_->setFocus(Qt::OtherFocusReason);
        label_->clear();
        return;
    }
    // Compared before setText() overwrites the old text. The same message is announced again after
    // it was hidden, but not while it is still shown.
    const bool changed = label_->text() != *text || isHidden();
    label_->setText(*text);
    setAccessibleName(*text);
    place();
    show();
    raise();
    if (changed) {
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
        accessibility::announce(this, *text);
    }
}

void ErrorNotice::keepAbove(QWidget* bar) {
    // Held by QPointer, so a destroyed bar becomes null and place() skips it.
    bars_ << bar;
    bar->installEventFilter(this);
    if (!isHidden())
        place();
}

void ErrorNotice::place() {
    QWidget* window = parentWidget();
    const QMargins margins = layout()->contentsMargins();
    // In a window 700 high the bottom edge starts at 628; a visible bar with its top at 600 lifts
    // it to 592.
    int bottom = window->height() - kBottomMargin;
    for (const QPointer<QWidget>& bar : bars_)
        if (bar && bar->isVisibleTo(window))
            bottom = qMin(bottom, bar->mapTo(window, QPoint(0, 0)).y() - kGap);
    // As wide as its longest line needs, at most 360 px; longer lines wrap.
    int longest = 0;
    for (const QString& line : label_->text().split(QLatin1Char('\n')))
        longest = std::max(longest, label_->fontMetrics().horizontalAdvance(line));
    const int closeWidth = close_->sizeHint().width();
    const int chrome = margins.left() + margins.right() + layout()->spacing() + closeWidth;
    const int widest = qMin(kMaxWidth, window->width() - 2 * kRightMargin);
    // With a Close button 70 wide, chrome is 102: a 150 px line gives a width of 254, a 400 px
    // line is held to 360 and wraps at 258. The floor leaves the text 40 px in a very narrow
    // window.
    int w = qMax(chrome + 40, qMin(widest, chrome + longest + 2));
    // At most kMaxTextHeight of text, and never past the top of the window; the rest scrolls.
    const int room = qMax(close_->sizeHint().height(),
                          qMin(kMaxTextHeight, bottom - kRightMargin - margins.top() - margins.bottom()));
    int textWidth = w - chrome;
    int textHeight = label_->heightForWidth(textWidth);
    if (textHeight > room) {
        // The scroll bar takes its width beside the text, not from it, where there is room.
        const int bar = scroll_->verticalScrollBar()->sizeHint().width();
        // With a bar of 12, the 254 px notice grows to 266 and its text keeps 152 px; one already
        // 360 wide stays so, and its text shrinks from 258 to 246, so the height is measured
        // again.
        w = qMax(w, qMin(widest, chrome + longest + 2 + bar));
        textWidth = w - chrome - bar;
        textHeight = label_->heightForWidth(textWidth);
    }
    const int shown = qMin(textHeight, room);
    // A text that fits is shown whole, with no scroll bar to take its width and push a line out of sight.
    scroll_->setVerticalScrollBarPolicy(textHeight > room ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll_->setFixedHeight(shown);
    const int h = margins.top() + margins.bottom() + qMax(shown, close_->sizeHint().height());
    // Anchored at the bottom right: longer text grows the panel upwards and to the left.
    setGeometry(window->width() - kRightMargin - w, bottom - h, w, h);
}

bool ErrorNotice::eventFilter(QObject* watched, QEvent* event) {
    // A hidden notice needs no placing, since display() places it before showing it. The event
    // itself is passed on, not consumed.
    if (!isHidden()) {
        const bool windowResized = watched == parentWidget() && event->type() == QEvent::Resize;
        const bool barMoved =
            watched != parentWidget() && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                          event->type() == QEvent::Show || event->type() == QEvent::Hide);
        if (windowResized || barMoved)
            place();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kc::ui
