#include "ui/look.h"

#include <cmath>
#include <utility>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHelpEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>

namespace kc::ui::look {

namespace {

QString hex(const QColor& color) {
    return color.name(QColor::HexRgb);
}

QString disabled(const char* color, const char* background = kPanel) {
    return hex(blend(QColor(color), kDisabledOpacity, QColor(background)));
}

QString rgba(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// Gives a button the pointing hand, and the not-allowed pointer while it is disabled. Qt never shows a
// disabled widget's own pointer (it takes the nearest enabled ancestor's), so a disabled button is
// covered by an inert sibling that carries the not-allowed pointer; clicks on it go nowhere.
class PointerFollower final : public QObject {
public:
    explicit PointerFollower(QPushButton* button) : QObject(button), button_(button) {
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        update();
    }
    ~PointerFollower() override { delete shield_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The pointer rests on the cover, which shows the button's tip (why it is disabled) in its place.
        if (watched == shield_ && event->type() == QEvent::ToolTip) {
            if (!button_->toolTip().isEmpty())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), button_->toolTip(), shield_);
            return true;
        }
        switch (event->type()) {
        case QEvent::EnabledChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            update();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void update() {
        QWidget* parent = button_->parentWidget();
        if (!parent || button_->isEnabled() || button_->isHidden()) {
            if (shield_)
                shield_->hide();
            return;
        }
        if (!shield_ || shield_->parentWidget() != parent) {
            delete shield_;
            shield_ = new QWidget(parent);
            shield_->setObjectName(QStringLiteral("disabledButtonPointer"));
            shield_->setCursor(Qt::ForbiddenCursor);
            shield_->installEventFilter(this);
        }
        shield_->setGeometry(button_->geometry());
        // Directly above the button, below everything that was above it.
        shield_->stackUnder(button_);
        button_->stackUnder(shield_);
        shield_->show();
    }

    QPushButton* button_;
    QPointer<QWidget> shield_;
};

// Switches a widget's opacity effect on while the widget is disabled.
class DisabledDimmer final : public QObject {
public:
    DisabledDimmer(QWidget* widget, double opacity) : QObject(widget), widget_(widget) {
        effect_ = new QGraphicsOpacityEffect(widget);
        effect_->setOpacity(opacity);
        widget->setGraphicsEffect(effect_);
        widget->installEventFilter(this);
        effect_->setEnabled(!widget->isEnabled());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange)
            effect_->setEnabled(!widget_->isEnabled());
        return false;
    }

private:
    QWidget* widget_;
    QGraphicsOpacityEffect* effect_;
};

} // namespace

void dimWhileDisabled(QWidget* widget, double opacity) {
    new DisabledDimmer(widget, opacity);
}

QColor blend(const QColor& color, double opacity, const QColor& background) {
    const auto mix = [opacity](int c, int b) {
        return static_cast<int>(std::lround(opacity * c + (1 - opacity) * b));
    };
    return QColor(mix(color.red(), background.red()), mix(color.green(), background.green()),
                  mix(color.blue(), background.blue()));
}

QColor qColor(const char* hex, int alpha) {
    QColor color{QLatin1String(hex)};
    color.setAlpha(alpha);
    return color;
}

QString withColors(QString css) {
    const std::pair<const char*, QString> colors[] = {
        {"%WINDOW%", QLatin1String(kWindowFill)},
        {"%PANEL%", QLatin1String(kPanel)},
        {"%SIDEBAR%", QLatin1String(kSidebar)},
        {"%TEXT%", QLatin1String(kText)},
        {"%TEXT_OFF%", disabled(kText)},
        {"%SECONDARY%", QLatin1String(kSecondaryText)},
        {"%MUTED%", QLatin1String(kMutedText)},
        {"%BORDER%", QLatin1String(kBorder)},
        {"%BORDER_OFF%", disabled(kBorder)},
        {"%ACCENT%", QLatin1String(kAccent)},
        {"%ACCENT_OFF%", disabled(kAccent)},
        {"%ACCENT_HOVER%", QLatin1String(kAccentHover)},
        {"%ACCENT_PRESSED%", QLatin1String(kAccentPressed)},
        {"%ACCENT_FOCUS%", QLatin1String(kAccentFocus)},
        {"%ON_ACCENT%", QLatin1String(kOnAccent)},
        {"%SELECTED%", rgba(qColor(kAccent, kSelectedAlpha))},
        {"%HOVER%", QLatin1String(kHoverFill)},
        {"%PRESSED%", QLatin1String(kPressedFill)},
        {"%WARNING%", QLatin1String(kWarning)},
        {"%DANGER%", QLatin1String(kDanger)},
        {"%DANGER_OFF%", disabled(kDanger)},
        {"%HELP_FILL%", QLatin1String(kHelpFill)},
        {"%SCROLL%", QLatin1String(kScrollHandle)},
        {"%SCROLL_HOVER%", QLatin1String(kScrollHandleHover)},
        {"%ARMED%", QLatin1String(kArmedFill)},
    };
    for (const auto& [placeholder, value] : colors)
        css.replace(QLatin1String(placeholder), value);
    return css;
}

QFont interfaceFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI Variable"), QStringLiteral("Segoe UI"),
                      QStringLiteral("SF Pro Text"), QStringLiteral("Helvetica Neue"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPx);
    return font;
}

void setButtonStyle(QPushButton* button, const char* role) {
    button->setProperty("kcRole", QString::fromLatin1(role));
    if (!button->findChild<PointerFollower*>(QString(), Qt::FindDirectChildrenOnly))
        new PointerFollower(button);
}

QString styleSheet() {
    // Fonts come from the application font (family list and 13 px); sizes here only where they differ.
    const QString css = QStringLiteral(R"(
#mainScreen { background: %WINDOW%; }
QToolTip { color: %TEXT%; background: %PANEL%; border: 1px solid %BORDER%; }

#topBar { background: %PANEL%; border: none; border-bottom: 1px solid %BORDER%; }
#appTitleLabel { font-size: 15px; font-weight: bold; color: %TEXT%; }

#formScrollArea, #formArea { background: %PANEL%; border: none; }
#profileSidebarSlot { background: %SIDEBAR%; border-right: 1px solid %BORDER%; }

QPushButton {
    min-height: 32px; max-height: 32px; padding: 0 12px; outline: none;
    border: 1px solid %BORDER%; border-radius: 7px;
    background: %PANEL%; color: %TEXT%;
}
QPushButton:hover { background: %HOVER%; }
QPushButton:pressed { background: %PRESSED%; }
QPushButton:focus { border-color: %ACCENT%; }
QPushButton:disabled { color: %TEXT_OFF%; border-color: %BORDER_OFF%; background: %PANEL%; }
QPushButton[kcRole="primary"] { background: %ACCENT%; border-color: %ACCENT%; color: %ON_ACCENT%; }
QPushButton[kcRole="primary"]:hover { background: %ACCENT_HOVER%; border-color: %ACCENT_HOVER%; }
QPushButton[kcRole="primary"]:pressed { background: %ACCENT_PRESSED%; }
QPushButton[kcRole="primary"]:focus { border-color: %ACCENT_FOCUS%; }
QPushButton[kcRole="primary"]:disabled { background: %ACCENT_OFF%; border-color: %ACCENT_OFF%; color: %ON_ACCENT%; }
QPushButton[kcRole="danger"] { color: %DANGER%; }
QPushButton[kcRole="danger"]:disabled { color: %DANGER_OFF%; }

#deviceBar { background: %PANEL%; border: none; border-top: 1px solid %BORDER%; }
#deviceStatusLabel { color: %SECONDARY%; }
#deviceStateLabel { color: %MUTED%; }
QPushButton[kcRole="link"] {
    min-height: 0; max-height: 9999px; padding: 0; border: none; background: transparent;
    color: %ACCENT%; text-decoration: underline;
}
QPushButton[kcRole="link"]:hover { color: %ACCENT_HOVER%; background: transparent; }

#fleetPanel { background: %ARMED%; border: none; border-top: 1px solid %BORDER%; }
#fleetProgressLabel { color: %TEXT%; }
#fleetStateLabel, #fleetLastDriveLabel { color: %SECONDARY%; }
#journalList QLabel { color: %SECONDARY%; }
QSpinBox {
    min-height: 32px; max-height: 32px; padding: 0 6px;
    border: 1px solid %BORDER%; border-radius: 7px; background: %PANEL%;
}
QSpinBox:focus { border-color: %ACCENT%; }
QSpinBox { padding-right: 20px; }
QSpinBox::up-button, QSpinBox::down-button {
    subcontrol-origin: border; width: 20px; height: 16px; border: none; background: transparent;
}
QSpinBox::up-button { subcontrol-position: top right; }
QSpinBox::down-button { subcontrol-position: bottom right; }
QSpinBox::up-arrow, QSpinBox::down-arrow { image: none; width: 0; height: 0; }

#noticePanel { background: %TEXT%; border-radius: 7px; }
#noticeLabel, #noticeScroll { color: %ON_ACCENT%; background: transparent; }

#overlayPanel { background: %PANEL%; border-radius: 10px; }
#overlayTitle { font-size: 16px; color: %TEXT%; }
#overlayLead, #numberedList QLabel { color: %SECONDARY%; }

QLineEdit {
    min-height: 32px; max-height: 32px; padding: 0 10px;
    border: 1px solid %BORDER%; border-radius: 7px; background: %PANEL%;
}
QLineEdit:focus { border-color: %ACCENT%; }
QScrollArea { border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle { background: %SCROLL%; border-radius: 3px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %SCROLL_HOVER%; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)");
    return withColors(css);
}

} // namespace kc::ui::look
