#pragma once

#include "ui/form/form_combo_box.h"
#include <QString>

namespace kc::ui {

// The logging-mode drop-down: the values under group headings that cannot be chosen. The current index
// never rests on a heading, however it is set.
class LogModeCombo : public FormComboBox {
    Q_OBJECT
public:
    explicit LogModeCombo(QWidget* parent = nullptr);

    bool isHeading(int index) const;
    // Index of the value's entry, or -1 when the value is none of the logging modes.
    int indexOfValue(const QString& value) const;

signals:
    // The user chose a logging mode.
    void valueChosen(const QString& value);

private:
    void leaveHeading(int index);
};

} // namespace kc::ui
