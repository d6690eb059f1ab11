#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPushButton;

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

inline constexpr int kFontPx = 13;
inline constexpr int kRadius = 7;
inline constexpr int kControlHeight = 34;
inline constexpr double kDisabledOpacity = 0.45;

// The colour `color` takes when drawn at `opacity` over `background`: how disabled controls are shown,
// since style sheets have no opacity.
QColor blend(const QColor& color, double opacity, const QColor& background = QColor(kPanel));

// The interface font: Segoe UI Variable, else Segoe UI, else SF Pro Text, else any sans-serif; 13 px.
QFont interfaceFont();

// The one style sheet of the main window.
QString styleSheet();

// Marks a button as primary, secondary or danger for the style sheet, and gives it the not-allowed
// pointer while disabled.
void setButtonStyle(QPushButton* button, const char* role);

} // namespace kc::ui::look
