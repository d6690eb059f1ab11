// A second baseline of the benchmark: the widgets the main window's first frame shows, with the same texts,
// as plain Qt Widgets in plain layouts: no style sheet, no fonts of its own, no program behind them. What it
// costs over the bare window is what Qt itself needs to build, lay out and draw that much text and controls.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "model/device_module.h"
#include "tools/bench/first_paint_reporter.h"
#include "ui/form/field_dictionary.h"

using kc::model::ConfigKey;

namespace {

// The label is made without a parent: the layout it is added to hands it to the widget that layout
// serves. With word wrap its height follows its width, so a long text folds into more lines
// instead of forcing the column wider.
QLabel* wrapped(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Appends three items to the end of `column`: the row with the name and the "?" button, the combo
// box, and the wrapped help. The order of the calls is therefore the order of the fields on
// screen.
void addField(QVBoxLayout* column, ConfigKey key) {
    const kc::ui::FieldInfo& info = kc::ui::fieldInfo(key);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(info.label));
    row->addWidget(new QPushButton(QStringLiteral("?")));
    row->addStretch(1);
    column->addLayout(row);
    auto* combo = new QComboBox;
    // A field without options of its own is filled from timeZones() instead, one item per zone.
    // These are string views, so the length is passed along rather than relying on a terminating
    // zero.
    if (info.options.empty()) {
        for (std::string_view zone : kc::model::timeZones())
            combo->addItem(QString::fromUtf8(zone.data(), static_cast<qsizetype>(zone.size())));
    } else {
        for (const kc::ui::FieldOption& option : info.options)
            combo->addItem(option.text);
    }
    column->addWidget(combo);
    column->addWidget(wrapped(info.shortHelp));
}

} // namespace

int main(int argc, char* argv[]) {
    // Reported before QApplication exists, so that the cost of constructing it falls between
    // "main" and "app".
    reportPhase("main");
    QApplication app(argc, argv);
    reportPhase("app");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kalvorne Q-4800 Config Toolkit"));
    window.resize(960, 680);
    auto* rows = new QVBoxLayout(&window);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Kalvorne")));
    top->addWidget(new QLabel(QStringLiteral("Kalvorne Q-4800 Config Toolkit")));
    top->addStretch(1);
    for (const QString& text : {QStringLiteral("Journal"), QStringLiteral("Write to several devices\u2026"),
                                QStringLiteral("How to apply")})
        top->addWidget(new QPushButton(text));
    rows->addLayout(top);

    auto* columns = new QHBoxLayout;
    auto* sidebar = new QVBoxLayout;
    sidebar->addWidget(new QLabel(QStringLiteral("Profiles")));
    sidebar->addWidget(
        new QLabel(QStringLiteral("Default") + QStringLiteral("  ") + QStringLiteral("Built-in")));
    // The stretch takes the spare height and so pushes the four buttons to the bottom of the
    // sidebar.
    sidebar->addStretch(1);
    for (const QString& text : {QStringLiteral("Load\u2026"), QStringLiteral("Save"),
                                QStringLiteral("Save As\u2026"), QStringLiteral("Delete")})
        sidebar->addWidget(new QPushButton(text));
    columns->addLayout(sidebar);
    auto* scroll = new QScrollArea;
    // Lets the form follow the width of the viewport, which the wrapped labels need in order to
    // fold.
    scroll->setWidgetResizable(true);
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->addWidget(new QLabel(QStringLiteral("Settings")));
    column->addWidget(wrapped(kc::ui::sectionIntros().settings));
    addField(column, ConfigKey::TimeZone);
    addField(column, ConfigKey::MotionDetectionMode);
    column->addWidget(new QLabel(QStringLiteral("Record")));
    column->addWidget(wrapped(kc::ui::sectionIntros().record));
    addField(column, ConfigKey::Format);
    addField(column, ConfigKey::Fusion);
    addField(column, ConfigKey::LogMode);
    column->addStretch(1);
    scroll->setWidget(form);
    // Only the scroll area has a stretch factor here: extra width goes to the form, not to the
    // sidebar.
    columns->addWidget(scroll, 1);
    rows->addLayout(columns, 1);

    auto* bar = new QHBoxLayout;
    bar->addWidget(
        wrapped(QStringLiteral(
            "Waiting for Q-4800\u2026 Plug in the device via USB. The volume label must be Q-4800.")),
        1);
    for (const QString& text : {QStringLiteral("Reveal in file manager"), QStringLiteral("Eject"),
                                QStringLiteral("Write CONFIG.TXT to Q-4800")})
        bar->addWidget(new QPushButton(text));
    rows->addLayout(bar);

    // Created before show(), so that it is in place before the window can receive its first paint
    // event.
    new FirstPaintReporter(&window);
    window.show();
    return app.exec();
}
