#pragma once

#include <functional>

#include <QColor>
#include <QFont>
#include <QString>

class QPalette;
class QPushButton;
class QWidget;

namespace kc::ui::look {

// Design values of the main screen, in logical pixels; the colours are those of the light look.
inline constexpr char kAccent[] = "#1b3a5c";
inline constexpr char kWindowFill[] = "#f4f6f8";
inline constexpr char kPanel[] = "#ffffff";
inline constexpr char kSidebar[] = "#eef1f4";
inline constexpr char kText[] = "#1a2332";
inline constexpr char kSecondaryText[] = "#3d4a5c";
inline constexpr char kMutedText[] = "#6b7785";
inline constexpr char kBorder[] = "#d8dee6";
inline constexpr char kSuccess[] = "#1f7a4c";
inline constexpr char kWarning[] = "#9a6b00";
inline constexpr char kDanger[] = "#b42318";
inline constexpr char kDotIdle[] = "#9aa5b1";
inline constexpr char kDotSafeToUnplug[] = "#1b3a5c"; // the accent: the drive was ejected
inline constexpr char kArmedFill[] = "#eaf1f8";       // the fleet panel while the window is armed
// The muted text on a tinted fill (a profile's "Built-in" on its row, the "?" of an open help), and the
// warning text in its box: the muted and warning colours themselves are too light there for 4.5:1.
inline constexpr char kMutedOnFill[] = "#57606c";
inline constexpr char kWarningText[] = "#986a00";

// Shades of the above for states and boxes.
inline constexpr char kOnAccent[] = "#ffffff";      // text on the accent and on the notice
inline constexpr char kHoverFill[] = "#f7f9fb";     // a button under the pointer
inline constexpr char kPressedFill[] = "#eef1f4";   // a button held down
inline constexpr char kAccentHover[] = "#234a73";   // a primary button under the pointer
inline constexpr char kAccentPressed[] = "#152e49"; // a primary button held down
inline constexpr char kAccentFocus[] = "#0d1f33";   // the border of a focused primary button
inline constexpr char kScrollHandle[] = "#c4ccd6";
inline constexpr char kScrollHandleHover[] = "#9aa5b1";
inline constexpr char kHelpFill[] = "#f0f4f8";    // the long help's box and a pressed help button
inline constexpr char kWarningFill[] = "#fff8e8"; // the boxes of a disabled reason and an info
inline constexpr char kDangerFill[] = "#fdecec";  // the box of an error
inline constexpr char kBackdrop[] = "#141c28";    // behind a dialog, at kBackdropAlpha
inline constexpr int kBackdropAlpha = 0x59;       // 35 %
inline constexpr char kShadow[] = "#101828";      // under a dialog, at kShadowAlpha
inline constexpr int kShadowAlpha = 46;           // 18 %
// The accent laid over a panel: a chosen drop-down entry or profile, and a profile under the pointer.
inline constexpr int kSelectedAlpha = 0x1f;
inline constexpr int kHoveredAlpha = 0x0f;

inline constexpr int kFontPx = 13;
inline constexpr int kRadius = 7;
inline constexpr int kControlHeight = 34;
inline constexpr double kDisabledOpacity = 0.45;
// The form's disabled controls: the whole field, and the speed mask's amount and unit while it is off.
inline constexpr double kFieldDisabledOpacity = 0.55;

// The look comes in a light and a dark variant of the same structure, following the desktop's colour scheme.
enum class Variant { Light, Dark };

// The colours of one variant. Every text colour keeps 4.5:1 against the fills it is drawn on (3:1 for large
// text and for the focus ring), the way the WCAG define contrast.
struct Colors {
    QColor accent;
    QColor windowFill;
    QColor panel;
    QColor sidebar;
    QColor text;
    QColor secondaryText;
    QColor mutedText;
    QColor mutedOnFill;
    QColor border;
    QColor success;
    QColor warning;
    QColor warningText;
    QColor danger;
    QColor dotIdle;
    QColor dotSafeToUnplug;
    QColor armedFill;
    QColor onAccent; // text on the accent, and on the notice, whose fill is the text colour
    QColor hoverFill;
    QColor pressedFill;
    QColor accentHover;
    QColor accentPressed;
    QColor accentFocus;
    QColor scrollHandle;
    QColor scrollHandleHover;
    QColor helpFill;
    QColor warningFill;
    QColor dangerFill;
};

const Colors& colorsOf(Variant variant);

// The variant that suits a palette: dark when its window is darker than its text.
Variant variantFor(const QPalette& palette);

// The variant the window shows, and its colours; widgets that paint themselves take them at each paint.
Variant variant();
const Colors& colors();
void setVariant(Variant variant);

// The WCAG contrast ratio of two opaque colours, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The accent laid over `under` for a chosen entry, and for one under the pointer.
QColor selectedFill(const Colors& colors, const QColor& under);
QColor hoveredFill(const Colors& colors, const QColor& under);

// The colour `color` takes when drawn at `opacity` over `background`: how disabled controls are shown,
// since style sheets have no opacity.
QColor blend(const QColor& color, double opacity, const QColor& background = QColor(kPanel));

// The point size of the platform's interface font as it comes: the look's sizes are the described ones at
// this size, and grow with a larger font. One value per OS.
double defaultFontPointSize();

// How much larger than described the look's texts are drawn for an application font of `font`: its size
// over the platform's default, never below 1, so that a larger desktop font enlarges every text.
double fontScaleFor(const QFont& font);
double fontScale();
void setFontScale(double scale);
// A described size in pixels at the look's font scale.
int fontPx(int px);

// The font the application had before the look gave it the interface font: the desktop's.
QFont desktopFont();

// The interface font: Segoe UI Variable, else Segoe UI, else SF Pro Text, else any sans-serif; 13 px at the
// default font size.
QFont interfaceFont();

// A colour of the look (kAccent, ...) at an opacity from 0 to 255.
QColor qColor(const char* hex, int alpha = 255);

// `css` with each %NAME% of a colour of the look (%ACCENT%, %TEXT%, %BORDER%, ...) replaced by its value in
// the variant shown.
QString withColors(QString css);
// `css` with its colours as above and each font size (px or pt) at the look's font scale.
QString withLook(QString css);

// The one style sheet of the main window. Its rules for kinds of widget (buttons, fields, scroll bars,
// plain labels) reach only into the window's own parts: the screen, the in-window dialogs and the notice,
// so that the standard boxes and the file dialog, children of the window too, keep the platform's look.
QString styleSheet();

// Marks `widget` as a part of the window that the style sheet's rules for kinds of widget reach into.
void markStyled(QWidget* widget);

// Gives `window` the look that suits the application's palette and font, now and again whenever the
// desktop's palette or theme changes, calling `restyle` after each change for the parts with style sheets
// of their own.
void follow(QWidget* window, std::function<void()> restyle);

// Marks a button as primary, secondary, danger or link for the style sheet, and gives it the not-allowed
// pointer while disabled.
void setButtonStyle(QPushButton* button, const char* role);

// Draws `widget` at `opacity` whenever it is disabled, the way every disabled control of the form looks.
void dimWhileDisabled(QWidget* widget, double opacity);

} // namespace kc::ui::look
