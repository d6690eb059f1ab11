#include "ui/look.h"

#include <cmath>

#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace kc::ui::look {

namespace {

QString hex(const QColor& color) {
    return color.name(QColor::HexRgb);
}

QString disabled(const char* color, const char* background = kPanel) {
    return hex(blend(QColor(color), kDisabledOpacity, QColor(background)));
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
    bool eventFilter(QObject*, QEvent* event) override {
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

} // namespace

QColor blend(const QColor& color, double opacity, const QColor& background) {
    const auto mix = [opacity](int c, int b) {
        return static_cast<int>(std::lround(opacity * c + (1 - opacity) * b));
    };
    return QColor(mix(color.red(), background.red()), mix(color.green(), background.green()),
                  mix(color.blue(), background.blue()));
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
    QString css = QStringLiteral(R"(
#mainScreen { background: %WINDOW%; }
QToolTip { color: %TEXT%; background: %PANEL%; border: 1px solid %BORDER%; }

#topBar { background: %PANEL%; border: none; border-bottom: 1px solid %BORDER%; }
#appTitleLabel { font-size: 15px; font-weight: bold; color: %TEXT%; }

#formScrollArea, #formArea { background: %PANEL%; border: none; }
#profileSidebarSlot { background: %SIDEBAR%; border-right: 1px solid %BORDER%; }

QPushButton {
    min-height: 32px; max-height: 32px; padding: 0 12px;
    border: 1px solid %BORDER%; border-radius: 7px;
    background: %PANEL%; color: %TEXT%;
}
QPushButton:hover { background: #f7f9fb; }
QPushButton:pressed { background: #eef1f4; }
QPushButton:focus { border-color: %ACCENT%; }
QPushButton:disabled { color: %TEXT_OFF%; border-color: %BORDER_OFF%; background: %PANEL%; }
QPushButton[kcRole="primary"] { background: %ACCENT%; border-color: %ACCENT%; color: #ffffff; }
QPushButton[kcRole="primary"]:hover { background: #234a73; border-color: #234a73; }
QPushButton[kcRole="primary"]:pressed { background: #152e49; }
QPushButton[kcRole="primary"]:focus { border-color: #0d1f33; }
QPushButton[kcRole="primary"]:disabled { background: %ACCENT_OFF%; border-color: %ACCENT_OFF%; color: #ffffff; }
QPushButton[kcRole="danger"] { color: %DANGER%; }
QPushButton[kcRole="danger"]:disabled { color: %DANGER_OFF%; }

#deviceBar { background: %PANEL%; border: none; border-top: 1px solid %BORDER%; }
#deviceStatusLabel { color: %SECONDARY%; }

#noticePanel { background: %TEXT%; border-radius: 7px; }
#noticeLabel { color: #ffffff; background: transparent; }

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
QScrollBar::handle { background: #c4ccd6; border-radius: 3px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #9aa5b1; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)");
    css.replace(QLatin1String("%WINDOW%"), QLatin1String(kWindowFill))
        .replace(QLatin1String("%PANEL%"), QLatin1String(kPanel))
        .replace(QLatin1String("%SIDEBAR%"), QLatin1String(kSidebar))
        .replace(QLatin1String("%TEXT_OFF%"), disabled(kText))
        .replace(QLatin1String("%TEXT%"), QLatin1String(kText))
        .replace(QLatin1String("%SECONDARY%"), QLatin1String(kSecondaryText))
        .replace(QLatin1String("%BORDER_OFF%"), disabled(kBorder))
        .replace(QLatin1String("%BORDER%"), QLatin1String(kBorder))
        .replace(QLatin1String("%ACCENT_OFF%"), disabled(kAccent))
        .replace(QLatin1String("%ACCENT%"), QLatin1String(kAccent))
        .replace(QLatin1String("%DANGER_OFF%"), disabled(kDanger))
        .replace(QLatin1String("%DANGER%"), QLatin1String(kDanger));
    return css;
}

} // namespace kc::ui::look
