#include "ui/form/form_combo_box.h"

#include "ui/look.h"

#include <QWheelEvent>

namespace kc::ui {

FormComboBox::FormComboBox(QWidget* parent) : QComboBox(parent) {
    takeWheelOnlyWhenFocused(this);
}

void takeWheelOnlyWhenFocused(QWidget* control) {
    control->setFocusPolicy(Qt::StrongFocus);
}

void FormComboBox::wheelEvent(QWheelEvent* event) {
    // Ignored, the event goes on to the scroll area around the form.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void FormComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    paintChevron(this, QRect(width() - 28, 0, 24, height()), false);
}

} // namespace kc::ui
