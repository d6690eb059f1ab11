#pragma once

#include <QComboBox>

#include "ui/chevron.h"

namespace kc::ui {

// A drop-down of the form. Once a style sheet gives a drop-down its border, Qt no longer draws the arrow,
// so this one paints its own chevron. It takes the mouse wheel only once focused, so that scrolling the
// form over it scrolls instead of changing the setting.
class FormComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FormComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// Focus by click or Tab only, never by the wheel, for the form's drop-downs and number box.
void takeWheelOnlyWhenFocused(QWidget* control);

} // namespace kc::ui
