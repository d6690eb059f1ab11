#pragma once

#include <QComboBox>
#include <QSpinBox>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

namespace kc::ui {

// What the speed-mask control shows for a model value.
struct SpeedMaskParts {
    std::string mode; // "OFF" or "ON"
    int amount = 1;   // 1..200
    std::string unit; // "KM" or "MI"

    bool operator==(const SpeedMaskParts&) const = default;
};

SpeedMaskParts parseSpeedMask(std::string_view text);

// The canonical speed-mask text for any amount: nearest whole number (halves upwards), 0 or NaN taken as 1,
// limited to 1..200, followed by the unit.
std::string formatSpeedMask(double amount, std::string_view unit);

// The number the amount box's text stands for: an empty box counts as 0, an infinite value as 1, and text
// that is not a number as NaN.
double speedMaskBoxNumber(const QString& text);

// The number box of the speed mask. It lets the user type any number (2.5, 250, nothing) so that the
// control can store the canonical value for it; Qt's own box would refuse such keystrokes.
class SpeedMaskSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit SpeedMaskSpinBox(QWidget* parent = nullptr);

    QString text() const;
    // Shows amount unless the box already holds text that means exactly that number (a half-typed "2.").
    void showAmount(int amount);

signals:
    // Every user edit: typing or stepping. Programmatic changes never emit it.
    void numberEdited(double number);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// The speed mask as one row: mode drop-down, amount box and unit drop-down. It only ever reports "OFF" or
// a canonical value.
class SpeedMaskControl : public QWidget {
    Q_OBJECT
public:
    explicit SpeedMaskControl(QWidget* parent = nullptr);

    void display(const std::string& modelValue);

    QComboBox* modeCombo() const { return mode_; }
    SpeedMaskSpinBox* valueSpin() const { return amount_; }
    QComboBox* unitCombo() const { return unit_; }

signals:
    // Just before an edited() that comes from the amount box (typed or stepped).
    void amountEditing();
    void edited(const QString& value);
    // The amount box lost the focus or took Enter.
    void amountEditingFinished();

private:
    void emitValue(double amount, const QString& unit);

    QComboBox* mode_;
    SpeedMaskSpinBox* amount_;
    QComboBox* unit_;
    SpeedMaskParts shown_;
};

} // namespace kc::ui
