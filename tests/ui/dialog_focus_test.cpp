#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

#include "tests/support/window_fixture.h"
#include "tests/support/write_answers.h"
#include "ui/accessible_interfaces.h"
#include "ui/device/info_dialogs.h"
#include "ui/dialog_host.h"
#include "ui/form/config_form.h"
#include "ui/form/field_frame.h"
#include "ui/main_controller.h"
#include "ui/native_dialogs.h"
#include "ui/overlay_dialog.h"

using kc::ui::Json;
using kc::ui::OverlayDialog;

namespace {

// The dialogs that announced themselves, by object name, while the observer listened.
std::vector<QString> announced;

void observe(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Alert)
        if (auto* dialog = qobject_cast<OverlayDialog*>(event->object()); dialog && dialog->isOpen())
            announced.push_back(dialog->objectName());
}

} // namespace

// Where the keyboard is when an in-window dialog opens, what its keys do, and where the keyboard goes when
// it closes, in the real window.
class DialogFocusTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(fixture_.start());
        announced.clear();
        kc::ui::accessibility::setEventObserver(&observe);
    }
    void cleanup() {
        kc::ui::accessibility::setEventObserver(nullptr);
        fixture_.reset();
    }

    void start_focusIsInTheFormsFirstField() {
        kc::ui::FieldFrame* first = fixture_.window->form()->frame(kc::model::kAllConfigKeys[0]);
        QVERIFY(first);
        QCOMPARE(QApplication::focusWidget(), first->control());
    }

private:
    static void press(QWidget* w, Qt::Key key) {
        QVERIFY(w);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key);
    }

    kc::ui::testing::WindowFixture fixture_;
};

QTEST_MAIN(DialogFocusTest)
#include "dialog_focus_test.moc"
