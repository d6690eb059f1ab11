#pragma once

#include <optional>

#include "ui/overlay_dialog.h"

class QPlainTextEdit;

namespace kc::ui {

// "Configuration written": the lead line and the four next steps; ejecting the drive is
// its first action, beside Close. Closed only by its buttons.
class WriteSuccessDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit WriteSuccessDialog(QWidget* host);
    // The eject button follows whether the drive can be ejected now.
    void setEjectEnabled(bool enabled);
    // The name of the logger written, shown in the title; none for a logger without one.
    void setLoggerName(const std::optional<QString>& name);

signals:
    void ejectRequested();
    void closeRequested();

private:
    void showTexts();
    std::optional<QString> loggerName_;
    QLabel* lead_;
    QWidget* list_ = nullptr;
    QStringList steps_;
    QPushButton* eject_;
    QPushButton* close_;
};

// The text of INFO.TXT that the device wrote when it took the settings, closed only by Close.
class InfoTextDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit InfoTextDialog(QWidget* host);
    void setText(const QString& text);

signals:
    void closeRequested();

private:
    void showTexts();
    QPlainTextEdit* text_;
    QPushButton* close_;
};

// "How to apply": the four steps, closed only by Close; About opens from here, as from a
// help menu.
class HowToApplyDialog final : public OverlayDialog {
    Q_OBJECT
public:
    explicit HowToApplyDialog(QWidget* host);

signals:
    void aboutRequested();
    void closeRequested();

private:
    void showTexts();
    QWidget* list_ = nullptr;
    QStringList steps_;
    QPushButton* about_;
    QPushButton* close_;
};

} // namespace kc::ui
