/*
 * Splits a setting such as 5KM or OFF into mode, amount and unit for three controls in a row, and
 * joins the user's choices back into such a text. A user's action only emits edited() with a whole
 * new value, made from the parts last shown and the part just changed; the owner is expected to
 * answer through display(), which sets all three controls. Typed text becomes a number in
 * speedMaskBoxNumber() and then a whole amount within the limits in formatSpeedMask(), the one
 * place that rounds.
 */
#include "ui/form/speed_mask_control.h"

#include "model/device_module.h"
#include "ui/form/form_combo_box.h"
#include "ui/look.h"

#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kc::ui {

namespace {

using kc::model::kSpeedMaskMax;
using kc::model::kSpeedMaskMin;

// Works on any char value and in any locale, unlike std::isdigit, which must not be given a
// negative char from a UTF-8 text.
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

QString fromStd(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Mode drop-down, amount box and unit drop-down side by side, 8 px apart; the mode drop-down takes what the
// two fixed-width controls leave. Too narrow for all three, the amount and unit move to a second line.
class SpeedMaskRowLayout : public QLayout {
public:
    static constexpr int kSpacing = 8;
    static constexpr int kModeMin = 140;

    explicit SpeedMaskRowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    // The layout owns its items, and the base class knows nothing of items_. The widgets
    // themselves belong to their parent.
    ~SpeedMaskRowLayout() override {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    // QList::value() gives null past the end, which is how Qt's layout code finds that there are
    // no more items.
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // With the control's widths of 88 and 72 this is 140 + 160 + 16 + 100 = 416 px, so the mode
    // drop-down gets 240 px when there is room.
    QSize sizeHint() const override { return {kModeMin + fixedWidths() + 2 * kSpacing + 100, rowHeight()}; }
    // Only the mode drop-down's minimum counts, so that the row may become too narrow for one line
    // and wrap; heightForWidth() then asks for the second line.
    QSize minimumSize() const override { return {kModeMin, rowHeight()}; }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    int rowHeight() const {
        int h = 0;
        for (QLayoutItem* item : items_)
            h = std::max(h, item->sizeHint().height());
        return h;
    }
    int fixedWidths() const {
        // Starts at 1 to leave out the mode drop-down. The maximum width is the real width of the
        // others because they are given a fixed one.
        int w = 0;
        for (int i = 1; i < items_.size(); ++i)
            w += items_[i]->widget() ? items_[i]->widget()->maximumWidth() : 0;
        return w;
    }
    // Measures and places with the same rule, so the height promised matches the lines used. With
    // 160 px of fixed controls and two gaps, one line needs 140 + 176 = 316 px; at 300 px the
    // result is two rows plus 8 px.
    int arrange(const QRect& rect, bool apply) const {
        // The items are added one by one, and the code below indexes all three.
        if (items_.size() != 3)
            return 0;
        const int h = rowHeight();
        const int fixed = fixedWidths() + 2 * kSpacing;
        const bool oneLine = rect.width() >= kModeMin + fixed;
        if (!apply)
            return oneLine ? h : 2 * h + kSpacing;
        const int secondWidth = items_[1]->widget()->maximumWidth();
        if (oneLine) {
            const int modeWidth = rect.width() - fixed;
            items_[0]->setGeometry(QRect(rect.x(), rect.y(), modeWidth, h));
            const int x1 = rect.x() + modeWidth + kSpacing;
            items_[1]->setGeometry(QRect(x1, rect.y(), secondWidth, h));
            // QRect::right() is the last pixel inside, hence the + 1; what is left comes to
            // exactly the unit's width.
            items_[2]->setGeometry(QRect(x1 + secondWidth + kSpacing, rect.y(),
                                         rect.right() + 1 - x1 - secondWidth - kSpacing, h));
            return h;
        }
        items_[0]->setGeometry(QRect(rect.x(), rect.y(), rect.width(), h));
        const int y2 = rect.y() + h + kSpacing;
        items_[1]->setGeometry(QRect(rect.x(), y2, secondWidth, h));
        const int x2 = rect.x() + secondWidth + kSpacing;
        items_[2]->setGeometry(QRect(x2, y2, items_[2]->widget()->maximumWidth(), h));
        return 2 * h + kSpacing;
    }

    QList<QLayoutItem*> items_;
};

} // namespace

// Never fails: text that is neither OFF nor a number with a known unit, the empty text included,
// reads as 1KM. OFF also carries 1 and KM, so that switching on again has an amount and unit to
// start from.
SpeedMaskParts parseSpeedMask(std::string_view text) {
    const std::string value = kc::model::toUpper(kc::model::trimText(text));
    if (value == "OFF")
        return {"OFF", 1, "KM"};
    const std::size_t digits =
        static_cast<std::size_t>(std::find_if_not(value.begin(), value.end(), isAsciiDigit) - value.begin());
    // The unit must be the last two characters. The limit of three digits also keeps std::stoi
    // within int: 1000KM is not read as a number but falls through to the default.
    if (digits >= 1 && digits <= 3 && value.size() == digits + 2) {
        const std::string unit = value.substr(digits);
        if (std::ranges::find(kc::model::speedMaskUnits(), unit) != kc::model::speedMaskUnits().end()) {
            const int number = std::stoi(value.substr(0, digits));
            return {"ON", std::clamp(number, kSpeedMaskMin, kSpeedMaskMax), unit};
        }
    }
    return {"ON", 1, "KM"};
}

// Halves round up, so 2.5 gives 3, and 0.4 rounds to 0 and becomes 1. A negative number ends at
// the minimum.
std::string formatSpeedMask(double amount, std::string_view unit) {
    double rounded = std::floor(amount + 0.5);
    if (std::isnan(rounded) || rounded == 0)
        rounded = 1;
    // Clamped while still a double, since converting a huge number such as 1e300 to int would be
    // undefined; NaN is already replaced above for the same reason.
    const int whole = static_cast<int>(std::clamp(rounded, double{kSpeedMaskMin}, double{kSpeedMaskMax}));
    return std::to_string(whole) + std::string(unit);
}

// An empty box gives 0, an infinity 1 and unreadable text NaN; formatSpeedMask() turns each of
// them into 1.
double speedMaskBoxNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    if (std::isinf(number))
        return 1;
    if (!ok)
        return std::numeric_limits<double>::quiet_NaN();
    return number;
}

SpeedMaskSpinBox::SpeedMaskSpinBox(QWidget* parent) : QSpinBox(parent) {
    setRange(kSpeedMaskMin, kSpeedMaskMax);
    setSingleStep(1);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    takeWheelOnlyWhenFocused(this);
    // textEdited comes from the user's typing only, so the setText() in showAmount() does not come
    // back as an edit.
    connect(lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { emit numberEdited(speedMaskBoxNumber(text)); });
}

QString SpeedMaskSpinBox::text() const {
    return lineEdit()->text();
}

void SpeedMaskSpinBox::showAmount(int amount) {
    const QSignalBlocker block(this);
    const double typed = speedMaskBoxNumber(lineEdit()->text());
    // Text that already means the amount is left alone: a typed "5." stays, and so does the
    // cursor.
    if (typed == amount && value() == amount)
        return;
    // Only typing empties the box. It shows 1 at once, selected, so that the next digit typed replaces
    // the 1 instead of turning 5 into 15.
    const bool emptied = lineEdit()->text().trimmed().isEmpty();
    setValue(amount);
    if (lineEdit()->text() != QString::number(amount))
        lineEdit()->setText(QString::number(amount));
    if (emptied)
        lineEdit()->selectAll();
}

QValidator::State SpeedMaskSpinBox::validate(QString& input, int&) const {
    // Anything on the way to a number is allowed; the control turns it into a canonical amount.
    static const QRegularExpression partialNumber(QStringLiteral(R"(^\s*[+-]?\d*\.?\d*([eE][+-]?\d*)?\s*$)"));
    static const QRegularExpression infinity(
        QStringLiteral(R"(^\s*[+-]?(i|in|inf|infi|infin|infini|infinit|infinity)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Half-typed text such as "1e" or a lone minus is Acceptable too, as valueFromText() has a
    // value for it, namely 1.
    if (partialNumber.match(input).hasMatch() || infinity.match(input).hasMatch())
        return QValidator::Acceptable;
    return QValidator::Invalid;
}

// Goes through formatSpeedMask() so that the box and the emitted setting agree: "2.5" is 3 in
// both. The result is always a whole number in range, so std::stoi cannot throw.
int SpeedMaskSpinBox::valueFromText(const QString& text) const {
    const std::string canonical = formatSpeedMask(speedMaskBoxNumber(text), "");
    return std::stoi(canonical);
}

void SpeedMaskSpinBox::fixup(QString& input) const {
    input = QString::number(valueFromText(input));
}

void SpeedMaskSpinBox::paintEvent(QPaintEvent* event) {
    QSpinBox::paintEvent(event);
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    paintChevron(this, style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this),
                 true);
    paintChevron(this, style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this),
                 false);
}

void SpeedMaskSpinBox::wheelEvent(QWheelEvent* event) {
    // Like the drop-downs: unfocused, the wheel scrolls the form.
    if (!hasFocus()) {
        // An ignored event goes on to the parent widget, and so reaches the scroll area.
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

// Stepping changes the text without textEdited, so the new number has to be reported here.
void SpeedMaskSpinBox::stepBy(int steps) {
    QSpinBox::stepBy(steps);
    emit numberEdited(value());
}

SpeedMaskControl::SpeedMaskControl(QWidget* parent)
    : QWidget(parent), mode_(new FormComboBox(this)), amount_(new SpeedMaskSpinBox(this)),
      unit_(new FormComboBox(this)) {
    setObjectName(QStringLiteral("speedMaskControl"));
    mode_->setObjectName(QStringLiteral("speedMaskModeCombo"));
    mode_->setAccessibleName(tr("Speed mask mode"));
    mode_->addItem(tr("Off (OFF)"), QStringLiteral("OFF"));
    mode_->addItem(tr("On \u2014 set threshold"), QStringLiteral("ON"));
    mode_->setMinimumWidth(SpeedMaskRowLayout::kModeMin);

    amount_->setObjectName(QStringLiteral("speedMaskValueSpin"));
    amount_->setAccessibleName(tr("Speed mask value"));
    amount_->setFixedWidth(88);

    unit_->setObjectName(QStringLiteral("speedMaskUnitCombo"));
    unit_->setAccessibleName(tr("Speed mask unit"));
    for (std::string_view unit : kc::model::speedMaskUnits())
        unit_->addItem(fromStd(unit), fromStd(unit));
    // The row layout takes this width and the amount box's from maximumWidth(), so both must stay
    // fixed.
    unit_->setFixedWidth(72);
    // Off, the amount and unit are greyed out like any disabled field.
    look::dimWhileDisabled(amount_, look::kFieldDisabledOpacity);
    look::dimWhileDisabled(unit_, look::kFieldDisabledOpacity);

    auto* row = new SpeedMaskRowLayout(this);
    row->addWidget(mode_);
    row->addWidget(amount_);
    row->addWidget(unit_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // activated is sent for a choice by the user, not for setCurrentIndex(). Choosing On after OFF
    // emits 1KM, from the parts that parseSpeedMask() gives for OFF.
    connect(mode_, &QComboBox::activated, this, [this](int index) {
        if (mode_->itemData(index).toString() == QLatin1String("OFF"))
            emit edited(QStringLiteral("OFF"));
        else
            emitValue(shown_.amount, fromStd(shown_.unit));
    });
    connect(amount_, &SpeedMaskSpinBox::numberEdited, this, [this](double number) {
        // Goes out before edited(), so that a listener knows the value that follows comes from the
        // amount box.
        emit amountEditing();
        emitValue(number, fromStd(shown_.unit));
    });
    connect(amount_, &QAbstractSpinBox::editingFinished, this, &SpeedMaskControl::amountEditingFinished);
    connect(unit_, &QComboBox::activated, this,
            [this](int index) { emitValue(shown_.amount, unit_->itemData(index).toString()); });
}

void SpeedMaskControl::display(const std::string& modelValue) {
    // Kept for the handlers, which take from it the parts the user did not change.
    shown_ = parseSpeedMask(modelValue);
    const bool on = shown_.mode == "ON";
    {
        const QSignalBlocker blockMode(mode_);
        const QSignalBlocker blockUnit(unit_);
        mode_->setCurrentIndex(mode_->findData(fromStd(shown_.mode)));
        unit_->setCurrentIndex(unit_->findData(fromStd(shown_.unit)));
    }
    amount_->showAmount(shown_.amount);
    amount_->setEnabled(on);
    unit_->setEnabled(on);
}

void SpeedMaskControl::emitValue(double amount, const QString& unit) {
    emit edited(QString::fromStdString(formatSpeedMask(amount, unit.toStdString())));
}

} // namespace kc::ui
