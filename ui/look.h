#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPushButton;
class QWidget;

namespace kc::ui::look {

// Design values of the main screen, in logical pixels.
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

// The colour `color` takes when drawn at `opacity` over `background`: how disabled controls are shown,
// since style sheets have no opacity.
QColor blend(const QColor& color, double opacity, const QColor& background = QColor(kPanel));

// The interface font: Segoe UI Variable, else Segoe UI, else SF Pro Text, else any sans-serif; 13 px.
QFont interfaceFont();

// A colour of the look (kAccent, ...) at an opacity from 0 to 255.
QColor qColor(const char* hex, int alpha = 255);

// `css` with each %NAME% of a colour of the look (%ACCENT%, %TEXT%, %BORDER%, ...) replaced by its value.
QString withColors(QString css);

// The one style sheet of the main window.
QString styleSheet();

// Marks a button as primary, secondary, danger or link for the style sheet, and gives it the not-allowed
// pointer while disabled.
void setButtonStyle(QPushButton* button, const char* role);

// Draws `widget` at `opacity` whenever it is disabled, the way every disabled control of the form looks.
void dimWhileDisabled(QWidget* widget, double opacity);

} // namespace kc::ui::look
