#include "ui/error_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtGlobal>

#include "ui/look.h"

namespace kc::ui {

namespace {

// The match is on the full class name, so renaming the class or its namespace would lose the
// status bar role. Null leaves the object to the other factories.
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
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("noticeLabel"));
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("noticeCloseButton"));
    // Reachable with Tab, but a click on Close does not pull the focus away from where the user works.
    close_->setFocusPolicy(Qt::TabFocus);
    look::setButtonStyle(close_, "secondary");
    row->addWidget(label_, 1);
    row->addWidget(close_, 0, Qt::AlignVCenter);
    setMaximumWidth(kMaxWidth);
    connect(close_, &QPushButton::clicked, this, &ErrorNotice::closeRequested);
    window->installEventFilter(this);
    hide();
}

// isHidden() tells whether the notice itself was hidden, so the text is also reported while the
// window is not yet on the screen.
QString ErrorNotice::text() const {
    return isHidden() ? QString() : label_->text();
}

void ErrorNotice::display(const std::optional<QString>& text, const QString& closeText) {
    close_->setText(closeText);
    if (!text) {
        hide();
        label_->clear();
        return;
    }
    const bool changed = label_->text() != *text || isHidden();
    label_->setText(*text);
    setAccessibleName(*text);
    place();
    show();
    raise();
    if (changed) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QAccessibleAnnouncementEvent announcement(this, *text);
        announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
        QAccessible::updateAccessibility(&announcement);
#else
        // Before Qt 6.8 there is no announcement event; a status bar whose name changes is the closest.
        QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
#endif
    }
}

void ErrorNotice::place() {
    QWidget* window = parentWidget();
    const QMargins margins = layout()->contentsMargins();
    // As wide as the text on one line needs, at most 360 px; longer texts wrap.
    const int natural = margins.left() + margins.right() +
                        label_->fontMetrics().horizontalAdvance(label_->text()) + layout()->spacing() +
                        close_->sizeHint().width() + 2;
    const int w =
        qMax(minimumSizeHint().width(), qMin(qMin(kMaxWidth, window->width() - 2 * kRightMargin), natural));
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
    setGeometry(window->width() - kRightMargin - w, window->height() - kBottomMargin - h, w, h);
}

bool ErrorNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace kc::ui
