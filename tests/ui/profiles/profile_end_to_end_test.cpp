/*
 * Runs one stored profile through its whole life by clicking the sidebar's buttons, while a real
 * backend writes files into a temporary folder. The steps build on each other: "Trip" is saved,
 * reselected and saved again, then a device file is imported and deleted. After the steps the test
 * compares the controller's list, selection and model with what lies on disk. Backend work ends
 * later than the click, so the test waits for a visible result before it reads files.
 */
#include "tests/ui/fake_dialogs.h"
#include "ui/bridge/worker_bridge_client.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/profiles/profile_workflows.h"
#include "ui/profiles/save_as_dialog.h"
#include "ui/shell/main_controller.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using kc::model::ConfigKey;

namespace {

// A file that can't be opened reads as empty, so a missing profile shows up as a failed
// comparison.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The sidebar's workflows against the real backend, with the profile folder in a temporary APPDATA.
class ProfileEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void profiles_saveListSelectImportDelete() {
        QTemporaryDir appData;
        QVERIFY(appData.isValid());
        // Set before the backend client is made, so that the backend finds the temporary folder
        // and not the user's own profiles.
        qputenv("APPDATA", appData.path().toUtf8());
        const QDir folder(appData.path() + QStringLiteral("/KalvorneConfig/profiles/q4800"));

        // The controller holds on to the bridge and the dialogs, so they are declared first and
        // destroyed after it.
        auto bridge = kc::ui::makeBackendBridgeClient();
        kc::ui::testing::FakeDialogs dialogs;
        kc::ui::MainController controller(*bridge, dialogs);
        QWidget window;
        auto* slot = new QWidget(&window);
        new QVBoxLayout(slot);
        const kc::ui::ProfileUi ui = kc::ui::attachProfileUi(
            kc::ui::ProfileState{controller.profileList(), controller.edit(), controller.dialogs()},
            kc::ui::ProfileServices{*bridge, dialogs, controller.module()}, slot, &window);
        window.resize(900, 600);
        slot->setGeometry(0, 0, 240, 600);
        window.show();
        // Keeps the order of the entries, so the comparisons below check the sorting as well as
        // the names.
        const auto names = [&controller] {
            QStringList out;
            for (const auto& p : controller.profileList().entries())
                out << QString::fromStdString(p.displayName);
            return out;
        };

        // The listing is answered through the event loop; QTRY_VERIFY keeps that loop running
        // until the callback sets the flag.
        bool listed = false;
        controller.profileList().refresh([&listed] { listed = true; });
        QTRY_VERIFY(listed);
        QCOMPARE(names(), QStringList{"Default"});
        // The test never makes this folder itself; it has to exist once the first listing is done.
        QVERIFY(folder.exists());

        // Save As "Trip" with an edit.
        controller.edit().onFieldChange(ConfigKey::Format, QStringLiteral("GPX"));
        QTest::mouseClick(ui.sidebar->saveAsButton(), Qt::LeftButton);
        QVERIFY(ui.saveAsDialog()->isOpen());
        // The spaces around the name must be trimmed: the list and the meta file below both expect
        // plain "Trip".
        ui.saveAsDialog()->nameEdit()->setText(QStringLiteral(" Trip "));
        QTest::mouseClick(ui.saveAsDialog()->saveButton(), Qt::LeftButton);
        // A new selection is the sign that the save went through. If it never comes, the notice's
        // text is printed as the reason.
        QTRY_VERIFY2(controller.profileList().selectedId() != QStringLiteral("default"),
                     qPrintable(controller.dialogs().notice().value_or(QStringLiteral("no notice"))));
        const QString tripId = controller.profileList().selectedId();
        // Only the start of the id is fixed; the test reads the rest from the selection and uses
        // it to find the files.
        QVERIFY(tripId.startsWith(QStringLiteral("config-trip-")));
        QCOMPARE(names(), (QStringList{"Default", "Trip"}));
        QVERIFY(!controller.edit().hasUnsavedChanges());
        QCOMPARE(readAll(folder.filePath(tripId + ".txt")),
                 QByteArray::fromStdString(kc::model::serialize(controller.edit().model())));
        const auto meta = QJsonDocument::fromJson(readAll(folder.filePath(tripId + ".meta.json"))).object();
        QCOMPARE(meta.value(QStringLiteral("displayName")).toString(), QStringLiteral("Trip"));

        // Back to Default, then select Trip again from disk.
        ui.workflows->select(QStringLiteral("default"));
        // Default needs no wait. FUSION here shows that the GPX edit went into "Trip" alone.
        QCOMPARE(QString::fromStdString(controller.edit().model().get(ConfigKey::Format)),
                 QStringLiteral("FUSION"));
        ui.workflows->select(tripId);
        QTRY_COMPARE(controller.profileList().selectedId(), tripId);
        QCOMPARE(QString::fromStdString(controller.edit().model().get(ConfigKey::Format)),
                 QStringLiteral("GPX"));

        // Save on the stored profile keeps its id and name.
        controller.edit().onFieldChange(ConfigKey::OneTrackPerDay, QStringLiteral("ON"));
        QTest::mouseClick(ui.sidebar->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!controller.edit().hasUnsavedChanges());
        // Both waits come before the file is read: the edits must count as saved and the workflow
        // must have finished.
        QTRY_VERIFY(!ui.workflows->isBusy());
        QVERIFY(readAll(folder.filePath(tripId + ".txt")).contains("OneTrackPerDay=ON"));
        QCOMPARE(names(), (QStringList{"Default", "Trip"}));

        // Import a real device file with CRLF line ends and a key the device module does not know.
        QTemporaryDir elsewhere;
        const QString configPath = elsewhere.filePath(QStringLiteral("CONFIG.TXT"));
        // "format" in lower case, the CRLF ends and the unknown "Whatever" make the import differ
        // from what the program writes itself.
        const QByteArray fileText =
            "[SETTINGS]\r\nTimeZone=+05:30\r\nWhatever=1\r\n[RECORD]\r\nformat=csv\r\n";
        {
            // The inner block closes the file, which flushes its bytes to disk before the import
            // reads them.
            QFile file(configPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileText);
        }
        // The answer must be in place before the click, since the load button asks for a file at
        // once.
        dialogs.setNextOpenFile(QDir::toNativeSeparators(configPath));
        QTest::mouseClick(ui.sidebar->loadButton(), Qt::LeftButton);
        QTRY_VERIFY(controller.profileList().selectedId() != tripId);
        QTRY_VERIFY(!ui.workflows->isBusy());
        const QString importedId = controller.profileList().selectedId();
        // The name comes from CONFIG.TXT without its ending. "CONFIG" stands before "Trip" though
        // it was added later, so the list does not follow the order of saving.
        QCOMPARE(names(), (QStringList{"Default", "CONFIG", "Trip"}));
        const auto parsed = kc::model::parse(fileText.toStdString());
        QVERIFY(controller.edit().model() == parsed.model);
        // The stored copy is the model written out anew, not the bytes of the imported file.
        QCOMPARE(readAll(folder.filePath(importedId + ".txt")),
                 QByteArray::fromStdString(kc::model::serialize(parsed.model)));
        QVERIFY(controller.dialogs().notice().has_value());
        // The unknown key does not stop the import, but the notice has to name it.
        QVERIFY(controller.dialogs().notice()->contains(QStringLiteral("Whatever")));

        // Delete the imported profile: both files go, "Default" is selected.
        dialogs.setNextConfirm(true);
        QTest::mouseClick(ui.sidebar->deleteButton(), Qt::LeftButton);
        // The question is recorded during the click, so it can be checked without waiting; the
        // deletion itself is waited for below.
        QCOMPARE(dialogs.confirmTexts.last(),
                 QStringLiteral("Delete profile \u201cCONFIG\u201d? This cannot be undone."));
        QTRY_COMPARE(controller.profileList().selectedId(), QStringLiteral("default"));
        QTRY_COMPARE(names(), (QStringList{"Default", "Trip"}));
        QVERIFY(!QFile::exists(folder.filePath(importedId + ".txt")));
        QVERIFY(!QFile::exists(folder.filePath(importedId + ".meta.json")));
        // Deleting one profile must leave the other's file alone.
        QVERIFY(QFile::exists(folder.filePath(tripId + ".txt")));
        QVERIFY(controller.edit().model() == kc::model::getDefaultModel());
        controller.stop();
    }
};

QTEST_MAIN(ProfileEndToEndTest)
#include "profile_end_to_end_test.moc"
