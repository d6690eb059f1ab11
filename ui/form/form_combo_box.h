#pragma once

#include <QComboBox>

namespace kc::ui {

// A drop-down of the form. Once a style sheet gives a drop-down its border, Qt no longer draws the arrow,
// so this one paints its own chevron.
class FormComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit FormComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The small chevron of the form's drop-downs and number box, pointing down or up, centred in `rect`.
void paintChevron(QWidget* widget, const QRect& rect, bool up);

} // namespace kc::ui
