/*
 * Keeps the variant and the font scale for the whole process and turns them, with the colours,
 * into one style sheet. follow() attaches an object to a window that picks light or dark from the
 * application's palette, sets the fonts once, applies the sheet and repeats the colour part when
 * the palette changes sides. styleSheet() fills in colours, scales font sizes and then narrows the
 * selectors, so variant and scale must be set before it is called. Separate event filters handle
 * what a style sheet does not: the pointer over disabled buttons and the opacity of disabled
 * widgets.
 */
#include "ui/look.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHelpEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>

namespace kc::ui::look {

namespace {

// Gives #rrggbb and drops the alpha; translucent colours go through rgba() instead.
QString hex(const QColor& color) {
    return color.name(QColor::HexRgb);
}

// Mixes the faded colour down to an opaque one, so the result is right only on the background
// given here.
QString disabled(const QColor& color, const QColor& background) {
    return hex(blend(color, kDisabledOpacity, background));
}

Colors lightColors() {
    const auto c = [](const char* hex) {
        return QColor(QLatin1String(hex));
    };
    // The values are matched to the members of Colors by position: two of them swapped would still
    // compile and show the wrong colours.
    return {c(kAccent),        c(kWindowFill),    c(kPanel),           c(kSidebar),
            c(kText),          c(kSecondaryText), c(kMutedText),       c(kMutedOnFill),
            c(kBorder),        c(kSuccess),       c(kWarning),         c(kWarningText),
            c(kDanger),        c(kDotIdle),       c(kDotSafeToUnplug), c(kArmedFill),
            c(kOnAccent),      c(kHoverFill),     c(kPressedFill),     c(kAccentHover),
            c(kAccentPressed), c(kAccentFocus),   c(kScrollHandle),    c(kScrollHandleHover),
            c(kHelpFill),      c(kWarningFill),   c(kDangerFill)};
}

// The light look's structure on dark fills: the accent turns light, so text on it turns dark, and the
// notice (filled with the text colour) turns light with dark text.
Colors darkColors() {
    // Three members reuse a colour set above them, so mutedText, warning and accent must be
    // assigned before mutedOnFill, warningText and dotSafeToUnplug.
    Colors d;
    d.accent = QColor(0x8a, 0xb8, 0xe6);
    d.windowFill = QColor(0x12, 0x17, 0x1d);
    d.panel = QColor(0x1b, 0x22, 0x2a);
    d.sidebar = QColor(0x16, 0x1c, 0x23);
    d.text = QColor(0xe6, 0xeb, 0xf0);
    d.secondaryText = QColor(0xc3, 0xcc, 0xd6);
    d.mutedText = QColor(0x9b, 0xa7, 0xb4);
    d.mutedOnFill = d.mutedText;
    d.border = QColor(0x35, 0x40, 0x4c);
    d.success = QColor(0x5c, 0xc1, 0x8b);
    d.warning = QColor(0xe2, 0xb5, 0x53);
    d.warningText = d.warning;
    d.danger = QColor(0xf4, 0x97, 0x8e);
    d.dotIdle = QColor(0x7a, 0x86, 0x94);
    d.dotSafeToUnplug = d.accent;
    d.armedFill = QColor(0x1d, 0x2a, 0x38);
    d.onAccent = QColor(0x0e, 0x16, 0x20);
    d.hoverFill = QColor(0x23, 0x2b, 0x35);
    d.pressedFill = QColor(0x2a, 0x34, 0x40);
    d.accentHover = QColor(0xa6, 0xc9, 0xed);
    d.accentPressed = QColor(0x74, 0xa6, 0xd9);
    d.accentFocus = QColor(0xdb, 0xe9, 0xf7);
    d.scrollHandle = QColor(0x3e, 0x4a, 0x57);
    d.scrollHandleHover = QColor(0x5a, 0x67, 0x75);
    d.helpFill = QColor(0x22, 0x2b, 0x36);
    d.warningFill = QColor(0x2d, 0x26, 0x19);
    d.dangerFill = QColor(0x35, 0x20, 0x1f);
    return d;
}

// Light holds until setVariant() is called, which the first apply() of a LookFollower does.
Variant currentVariant = Variant::Light;
double currentFontScale = 1;
// The interface font the look gave the application, and the font it replaced.
std::optional<QFont> givenFont;
// Both are set together on a window's first apply(); desktopFont() needs the pair to tell the
// look's own font from the desktop's.
std::optional<QFont> replacedFont;

// Relative luminance as in the WCAG contrast formula, from 0 for black to 1 for white. The sRGB
// channels are made linear before they are weighted, and the weights add up to 1.
double relativeLuminance(const QColor& color) {
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The colour may be stored in another model such as HSV.
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// The text colour of a disabled label: the platform's greyed one where the platform's palette is of the
// variant shown, else the text at the disabled controls' opacity.
QString disabledLabelText(const Colors& colors) {
    // The two can differ, for example between a palette change and the queued apply() that follows
    // it; a grey made for a light window would then be hard to read on a dark one.
    const QPalette platform = QApplication::palette();
    if (variantFor(platform) == currentVariant)
        return hex(platform.color(QPalette::Disabled, QPalette::WindowText));
    return disabled(colors.text, colors.panel);
}

// The rules for kinds of widget ("QPushButton", "QLabel:disabled") reach only into the window's own parts.
QString scopedToOwnParts(const QString& css) {
    // A style sheet writes the :: of a namespace as two hyphens. The first root matches widgets
    // that went through markStyled().
    static const QString roots[] = {QStringLiteral("QWidget[kcStyled=\"true\"]"),
                                    QStringLiteral("kc--ui--OverlayDialog"),
                                    QStringLiteral("kc--ui--ErrorNotice")};
    QString out;
    // Splitting at the closing brace works because the rules are flat: no nested blocks and no
    // braces inside values. A comment in front of a rule would become part of its first selector
    // and hide the leading Q.
    for (const QString& rule : css.split(QLatin1Char('}'), Qt::SkipEmptyParts)) {
        const qsizetype open = rule.indexOf(QLatin1Char('{'));
        if (open < 0)
            continue;
        QStringList selectors;
        for (const QString& part : rule.left(open).split(QLatin1Char(','))) {
            const QString selector = part.trimmed();
            // Selectors by object name, such as #topBar, are kept as they are. A type selector
            // becomes one for each root: QLabel turns into three selectors, each reaching the
            // labels somewhere below that root.
            if (!selector.startsWith(QLatin1Char('Q'))) {
                selectors << selector;
                continue;
            }
            for (const QString& root : roots)
                selectors << root + QLatin1Char(' ') + selector;
        }
        out += selectors.join(QStringLiteral(", ")) + QLatin1Char(' ') + rule.mid(open).trimmed() +
               QStringLiteral(" }\n");
    }
    return out;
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
    // As a child of the button, the filter lives exactly as long as the button needs it.
    explicit PointerFollower(QPushButton* button) : QObject(button), button_(button) {
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        // The button may already be disabled, and no event will announce that.
        update();
    }
    // The cover belongs to the button's parent, so it would outlive the button. If the parent has
    // already deleted it, the QPointer is null and nothing happens.
    ~PointerFollower() override { delete shield_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The pointer rests on the cover, which shows the button's tip (why it is disabled) in its place.
        if (watched == shield_ && event->type() == QEvent::ToolTip) {
            if (!button_->toolTip().isEmpty())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), button_->toolTip(), shield_);
            // Handled even when the button has no tip; otherwise Qt would pass the event on to the
            // parent, whose tip could show instead.
            return true;
        }
        // The filter sits on the cover as well, so the cover's own moves and shows also get here.
        // update() must therefore be repeatable and settle when nothing is left to change.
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
        // isHidden() is true only for a button hidden itself, not for one whose window is not
        // shown yet, so the cover is ready when the window appears.
        if (!parent || button_->isEnabled() || button_->isHidden()) {
            if (shield_)
                shield_->hide();
            return;
        }
        // The cover must be a sibling of the button, so a button moved to another parent gets a
        // new one there.
        if (!shield_ || shield_->parentWidget() != parent) {
            delete shield_;
            shield_ = new QWidget(parent);
            shield_->setObjectName(QStringLiteral("disabledButtonPointer"));
            shield_->setCursor(Qt::ForbiddenCursor);
            shield_->installEventFilter(this);
        }
        // Both share a parent, so the button's geometry fits the cover without conversion.
        shield_->setGeometry(button_->geometry());
        // Directly above the button, below everything that was above it.
        shield_->stackUnder(button_);
        // The cover now lies just under the button; putting the button under the cover swaps the
        // two and leaves the other siblings in their order.
        button_->stackUnder(shield_);
        shield_->show();
    }

    QPushButton* button_;
    // A QPointer, because the parent can delete the cover first.
    QPointer<QWidget> shield_;
};

// Switches a widget's opacity effect on while the widget is disabled.
class DisabledDimmer final : public QObject {
public:
    DisabledDimmer(QWidget* widget, double opacity) : QObject(widget), widget_(widget) {
        effect_ = new QGraphicsOpacityEffect(widget);
        effect_->setOpacity(opacity);
        // The widget takes ownership of the effect and deletes it if another is set, so a dimmed
        // widget has to keep this one for effect_ to stay valid.
        widget->setGraphicsEffect(effect_);
        widget->installEventFilter(this);
        // Sets the state for now; the filter sees only later changes. A switched-off effect leaves
        // the widget drawn as usual.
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
    // Owned by the widget and deleted with it.
    new DisabledDimmer(widget, opacity);
}

// Each set is built on first use and kept until the program ends, so the references handed out
// stay valid.
const Colors& colorsOf(Variant variant) {
    static const Colors light = lightColors();
    static const Colors dark = darkColors();
    return variant == Variant::Dark ? dark : light;
}

// Dark means that the window colour is darker than the text on it, whatever the exact shades.
// Equal luminances count as light.
Variant variantFor(const QPalette& palette) {
    return relativeLuminance(palette.color(QPalette::Active, QPalette::Window)) <
                   relativeLuminance(palette.color(QPalette::Active, QPalette::WindowText))
               ? Variant::Dark
               : Variant::Light;
}

Variant variant() {
    return currentVariant;
}

// The reference stays with the variant of the moment of the call; after setVariant() it has to be
// asked for again.
const Colors& colors() {
    return colorsOf(currentVariant);
}

// Only stores the choice: a style sheet already set on a window keeps its colours until
// styleSheet() is built and set again.
void setVariant(Variant variant) {
    currentVariant = variant;
}

// The order of the colours does not matter. The ratio runs from 1 for equal luminances to 21 for
// black and white: (1 + 0.05) / (0 + 0.05).
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The opaque counterpart of %SELECTED% in the style sheet, for code that paints on a known
// background; both use kSelectedAlpha.
QColor selectedFill(const Colors& colors, const QColor& under) {
    return blend(colors.accent, kSelectedAlpha / 255.0, under);
}

QColor hoveredFill(const Colors& colors, const QColor& under) {
    return blend(colors.accent, kHoveredAlpha / 255.0, under);
}

// The desktop's font size relative to the default, never below 1, so a small desktop font does not
// shrink the look. A font without any size gives 1.
double fontScaleFor(const QFont& font) {
    double points = font.pointSizeF();
    // A font set in pixels reports no point size. At 96 pixels and 72 points to the inch, 16 px
    // count as 12 pt.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0;
    return points > 0 ? std::max(1.0, points / defaultFontPointSize()) : 1.0;
}

double fontScale() {
    return currentFontScale;
}

void setFontScale(double scale) {
    currentFontScale = scale;
}

// Rounds to whole pixels: 13 at a scale of 1.25 is 16.25 and gives 16.
int fontPx(int px) {
    return static_cast<int>(std::lround(px * currentFontScale));
}

// While the application still has the font the look gave it, the font that one replaced is
// returned. Otherwise a further window would measure its scale on the look's own font. A font set
// by others since then is returned as it is.
QFont desktopFont() {
    const QFont font = QApplication::font();
    return givenFont && replacedFont && font == *givenFont ? *replacedFont : font;
}

// Mixes each channel on its own and gives an opaque colour; the alpha of the inputs is ignored. At
// opacity 0.25, a channel of 0 over 200 becomes 0.25 * 0 + 0.75 * 200 = 150.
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

// The percent signs on both sides are part of each name, so %TEXT% never matches inside %TEXT_OFF%
// and the order of the table is free. A name missing from the table stays in the text unreplaced.
QString withColors(QString css) {
    const Colors& c = colors();
    QColor selected = c.accent;
    // The selection stays translucent to let the fill below show through, hence rgba() and not
    // hex() for it.
    selected.setAlpha(kSelectedAlpha);
    const std::pair<const char*, QString> named[] = {
        {"%WINDOW%", hex(c.windowFill)},
        {"%PANEL%", hex(c.panel)},
        {"%SIDEBAR%", hex(c.sidebar)},
        {"%TEXT%", hex(c.text)},
        {"%TEXT_OFF%", disabled(c.text, c.panel)},
        {"%LABEL_OFF%", disabledLabelText(c)},
        {"%SECONDARY%", hex(c.secondaryText)},
        {"%MUTED%", hex(c.mutedText)},
        {"%MUTED_ON_FILL%", hex(c.mutedOnFill)},
        {"%BORDER%", hex(c.border)},
        {"%BORDER_OFF%", disabled(c.border, c.panel)},
        {"%ACCENT%", hex(c.accent)},
        {"%ACCENT_OFF%", disabled(c.accent, c.panel)},
        {"%ACCENT_HOVER%", hex(c.accentHover)},
        {"%ACCENT_PRESSED%", hex(c.accentPressed)},
        {"%ACCENT_FOCUS%", hex(c.accentFocus)},
        {"%ON_ACCENT%", hex(c.onAccent)},
        {"%SELECTED%", rgba(selected)},
        {"%HOVER%", hex(c.hoverFill)},
        {"%PRESSED%", hex(c.pressedFill)},
        {"%WARNING_TEXT%", hex(c.warningText)},
        {"%WARNING%", hex(c.warning)},
        {"%DANGER%", hex(c.danger)},
        {"%DANGER_OFF%", disabled(c.danger, c.panel)},
        {"%HELP_FILL%", hex(c.helpFill)},
        {"%SCROLL%", hex(c.scrollHandle)},
        {"%SCROLL_HOVER%", hex(c.scrollHandleHover)},
        {"%ARMED%", hex(c.armedFill)},
    };
    for (const auto& [placeholder, value] : named)
        css.replace(QLatin1String(placeholder), value);
    return css;
}

QString withLook(QString css) {
    css = withColors(std::move(css));
    if (currentFontScale == 1)
        return css;
    // Matches font sizes only: paddings, borders and heights such as 32px keep their values at any
    // scale.
    static const QRegularExpression size(QStringLiteral(R"(font-size:\s*([0-9.]+)(px|pt))"));
    QString out;
    // End of the last match in css; the text between matches is copied unchanged from here.
    qsizetype from = 0;
    for (auto it = size.globalMatch(css); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += css.mid(from, m.capturedStart() - from);
        // At a scale of 1.2, 16px gives 19.2 and is written as 19px, while 10.5pt is written as
        // 12.6pt.
        const double scaled = m.captured(1).toDouble() * currentFontScale;
        // Style sheets take whole pixels; points may keep a fraction.
        out += QStringLiteral("font-size: %1%2")
                   .arg(m.captured(2) == QLatin1String("px") ? QString::number(std::lround(scaled))
                                                             : QString::number(scaled, 'g', 5),
                        m.captured(2));
        from = m.capturedEnd();
    }
    // The rest after the last match, or the whole sheet if there was none.
    return out + css.mid(from);
}

// Qt takes the first of these families that is installed and falls back on a sans-serif font. The
// size contains the font scale, so setFontScale() has to come first.
QFont interfaceFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI Variable"), QStringLiteral("Segoe UI"),
                      QStringLiteral("SF Pro Text"), QStringLiteral("Helvetica Neue"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(fontPx(kFontPx));
    return font;
}

void setButtonStyle(QPushButton* button, const char* role) {
    // The [kcRole=...] rules of styleSheet() select on this property. Qt evaluates them when the
    // button is polished, so a role set before the button is first shown needs no repolishing.
    button->setProperty("kcRole", QString::fromLatin1(role));
    if (!button->findChild<PointerFollower*>(QString(), Qt::FindDirectChildrenOnly))
        new PointerFollower(button);
}

// The result is a snapshot of the current variant and font scale and must be built again after
// either changes. New rules may use only the placeholders that withColors() knows.
QString styleSheet() {
    // Fonts come from the application font (family list and 13 px); sizes here only where they differ.
    // Text without a colour of its own takes the look's: not the palette's, which the platform gives.
    const QString css = QStringLiteral(R"(
#mainScreen { background: %WINDOW%; }
QToolTip { color: %TEXT%; background: %PANEL%; border: 1px solid %BORDER%; }
QLabel { color: %TEXT%; }
QLabel:disabled { color: %LABEL_OFF%; }
QPlainTextEdit { color: %TEXT%; }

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
    border: 1px solid %BORDER%; border-radius: 7px; background: %PANEL%; color: %TEXT%;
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
    border: 1px solid %BORDER%; border-radius: 7px; background: %PANEL%; color: %TEXT%;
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
    return scopedToOwnParts(withLook(css));
}

// Opens the widget's descendants to the type rules of the style sheet. The widget itself is not
// matched by them, since it is the root of the selector.
void markStyled(QWidget* widget) {
    widget->setProperty("kcStyled", true);
}

namespace {

// Sets the look on a window and keeps it in step with the desktop's palette and theme.
class LookFollower final : public QObject {
public:
    LookFollower(QWidget* window, std::function<void()> restyle)
        : QObject(window), window_(window), restyle_(std::move(restyle)) {
        // Runs at once, so the window has its look when follow() returns.
        apply();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ApplicationPaletteChange:
        case QEvent::PaletteChange:
        case QEvent::ThemeChange:
            if (variantFor(QApplication::palette()) != currentVariant)
                QMetaObject::invokeMethod(this, &LookFollower::apply, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void apply() {
        const Variant chosen = variantFor(QApplication::palette());
        const bool restyling = applied_;
        // The first call must go on even if the variant already fits, because the window has no
        // style sheet yet.
        if (restyling && chosen == currentVariant)
            return;
        setVariant(chosen);
        if (!applied_) {
            // The application font, not only the window's: a widget created under a parent that already
            // carries the style sheet starts from the application font and never inherits the window's.
            const QFont desktop = desktopFont();
            // The scale comes before interfaceFont() and styleSheet(), which both read it.
            setFontScale(fontScaleFor(desktop));
            const QFont font = interfaceFont();
            // Remembered for desktopFont(), which compares the application's font with givenFont.
            replacedFont = desktop;
            givenFont = font;
            QApplication::setFont(font);
            window_->setFont(font);
        }
        applied_ = true;
        window_->setStyleSheet(styleSheet());
        if (restyling) {
            // Called only on a later change, once variant and sheet are new, so the callback can
            // read colors(). It may be empty.
            if (restyle_)
                restyle_();
            // What paints itself takes its colours at its next paint.
            for (QWidget* w : window_->findChildren<QWidget*>())
                w->update();
        }
    }

    QWidget* window_;
    std::function<void()> restyle_;
    // False until the first apply(), the only one that sets fonts and scale; later ones change
    // colours alone.
    bool applied_ = false;
};

} // namespace

void follow(QWidget* window, std::function<void()> restyle) {
    // The window owns the follower, so following ends with the window.
    new LookFollower(window, std::move(restyle));
}

} // namespace kc::ui::look
