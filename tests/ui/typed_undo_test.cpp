/*
 * Checks how typed edits group into undo steps by driving the real window with simulated keys.
 * Each data row names a box, a script of steps, and the expected model value and undo state. The
 * test finds the box, plays the script in order, then compares the edit session's model rather
 * than the text on screen. Keys other than typed text go to whichever widget has focus at that
 * moment, so a step depends on where the previous one left it.
 */
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "tests/support/window_fixture.h"
#include "ui/shell/main_controller.h"

using kc::model::ConfigKey;

// What one undo takes back of what was typed into a box of the real window.
class TypedUndoTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so each row gets a freshly started window and no undo history
    // from the row before.
    void init() { QVERIFY(fixture_.start()); }
    void cleanup() { fixture_.reset(); }

    void undo_takesBackOneTypedEditWhole_data() {
        // Into `box` (the speed mask's amount, from 1KM; the wake time, from 08:00 with scheduled power-on
        // on): "t:<text>" replaces the box's text by typing it key by key, "tab" leaves the box, "up" steps
        // the amount, "u" is Ctrl+Z. Then the field holds `value`, and undo can go on or not.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("canUndo");
        QTest::newRow("amount typed, one undo: all of it")
            << "speedMaskValueSpin" << QStringList{"t:150", "tab", "u"} << "1KM" << false;
        QTest::newRow("amount typed, not left yet: still one step")
            << "speedMaskValueSpin" << QStringList{"t:150", "u"} << "1KM" << false;
        // 1KM becomes 150KM, then 20KM; one undo returns to 150KM and leaves the first edit still
        // undoable.
        QTest::newRow("two typed edits, one undo: the second")
            << "speedMaskValueSpin" << QStringList{"t:150", "tab", "t:20", "tab", "u"} << "150KM" << true;
        QTest::newRow("typed then stepped in one visit: one edit")
            << "speedMaskValueSpin" << QStringList{"t:15", "up", "tab", "u"} << "1KM" << false;
        QTest::newRow("redo brings the whole edit back")
            << "speedMaskValueSpin" << QStringList{"t:150", "tab", "u", "r"} << "150KM" << true;
        // Undo stays possible here because switching the schedule on was an edit of its own, made
        // before the typing.
        QTest::newRow("wake time typed, one undo: all of it")
            << "wakeEdit" << QStringList{"t:09:30", "tab", "u"} << "08:00" << true;
    }
    void undo_takesBackOneTypedEditWhole() {
        QFETCH(QString, box);
        QFETCH(QStringList, steps);
        QFETCH(QString, value);
        QFETCH(bool, canUndo);
        kc::ui::MainWindow& window = *fixture_.window;
        kc::ui::EditSession& edit = window.controller().edit();
        const ConfigKey key = box == QLatin1String("wakeEdit") ? ConfigKey::Wake : ConfigKey::SpeedMask;
        if (key == ConfigKey::Wake)
            edit.onFieldChange(ConfigKey::Schedule, QStringLiteral("ON"));
        QWidget* target = window.findChild<QWidget*>(box);
        QVERIFY2(target && target->isEnabled(), qPrintable(box));
        auto* text = qobject_cast<QLineEdit*>(target);
        // A spin box takes its typing in an inner line edit, so that child receives the keys,
        // while focus is set on the box itself.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
            text = spin->findChild<QLineEdit*>();
        QVERIFY(text);
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("t:"))) {
                target->setFocus(Qt::TabFocusReason);
                // With everything selected, the first key replaces the old text instead of adding
                // to it.
                text->selectAll();
                QTest::keyClicks(text, step.mid(2));
            } else if (step == QLatin1String("tab")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else if (step == QLatin1String("up")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            } else if (step == QLatin1String("u")) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            } else if (step == QLatin1String("r")) {
                // The step "r" is redo, sent as Ctrl+Shift+Z.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                                Qt::ControlModifier | Qt::ShiftModifier);
            }
        }
        QCOMPARE(QString::fromStdString(edit.model().get(key)), value);
        QCOMPARE(edit.canUndo(), canUndo);
    }

private:
    kc::ui::testing::WindowFixture fixture_;
};

QTEST_MAIN(TypedUndoTest)
#include "typed_undo_test.moc"
