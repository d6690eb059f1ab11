/*
 * Drives the profile workflows through the sidebar and the "Save As…" dialog, with a fake bridge
 * in place of the store and fake dialogs in place of the native ones. A test queues the dialog
 * answers first, then clicks or presses a key, looks at the command that went out, and answers it
 * by its name. A workflow goes on only with that answer, so the state in between can be checked as
 * well. Screen holds all of this for one test, so nothing carries over to the next. One test uses
 * the real main window, and a few call plain helper functions alone.
 */
#include "tests/support/window_fixture.h"
#include "tests/ui/fake_bridge.h"
#include "tests/ui/fake_dialogs.h"
#include "tests/ui/profiles/profile_rows.h"
#include "ui/native_dialogs.h"
#include "ui/profiles/profile_sidebar.h"
#include "ui/profiles/profile_workflows.h"
#include "ui/profiles/save_as_dialog.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/main_window.h"

#include <map>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using kc::model::ConfigKey;
using kc::ui::Json;
using kc::ui::testing::FakeBridge;
using kc::ui::testing::FakeDialogs;

namespace {

// The JSON of one stored profile, used both inside a list_profiles answer and as the whole answer
// to a save or an import.
Json summary(const char* id, const char* name) {
    return kc::ui::testing::profileAnswer(kc::ui::testing::storedProfile(id, name));
}

// The default settings as text, for tests that need a loadable profile but do not care about its
// values.
const QString kDefaultText = QString::fromStdString(kc::model::getDefaultText());

// The controller with the sidebar, the "Save As…" dialog and the workflows, as the main window wires them.
struct Screen {
    // The order of the members matters. The controller is built on the bridge and the dialogs, so
    // they come before it; members are destroyed in reverse, so the window and its widgets go
    // first and the bridge last.
    FakeBridge bridge;
    FakeDialogs dialogs;
    kc::ui::MainController controller{bridge, dialogs};
    QWidget window;
    // Owned by the window through its parent, so it is not deleted here.
    QWidget* slot = new QWidget(&window);
    kc::ui::ProfileUi ui;

    // ui can only be filled in the body, because attaching needs the controller, the slot and the
    // window to exist already.
    Screen() {
        new QVBoxLayout(slot);
        ui = kc::ui::attachProfileUi(
            kc::ui::ProfileState{controller.profileList(), controller.edit(), controller.dialogs()},
            kc::ui::ProfileServices{bridge, dialogs, controller.module()}, slot, &window);
        // Tests click in the middle of a row's rectangle, so the window needs a real size and has
        // to be shown.
        window.resize(900, 600);
        slot->setGeometry(0, 0, 240, 600);
        window.show();
    }
    kc::ui::ProfileSidebar& sidebar() { return *ui.sidebar; }
    kc::ui::SaveAsDialog& saveAs() { return *ui.saveAsDialog(); }

    // Names from the list's entries, "Default" first. rowNames reads the view's model instead,
    // which is what the user sees.
    QStringList names() const {
        QStringList out;
        for (const auto& p : controller.profileList().entries())
            out << QString::fromStdString(p.displayName);
        return out;
    }
    // Can be empty although an id is selected, namely when that id has no row.
    QStringList highlighted() { return kc::ui::testing::highlightedNames(sidebar()); }
    int row(const QString& name) { return kc::ui::testing::rowNamed(sidebar(), name); }
    // Goes through a real mouse click on the row, so the sidebar's own wiring is tested too. A
    // failed check returns from this helper only: the test counts as failed, but its body runs on.
    void click(const QString& name) {
        const int r = row(name);
        // Stops before clickRow is given row -1, and names the row that was looked for.
        QVERIFY2(r >= 0, qPrintable(name));
        kc::ui::testing::clickRow(sidebar(), r);
    }
    // Answers the pending list_profiles with the given stored profiles.
    void answerList(Json list) { QVERIFY(bridge.answerValue("list_profiles", std::move(list))); }
    // After a save, an import or a delete: the list shows the stored profiles given, changed by the one
    // row, without listing the store again.
    void expectList(const Json& list) {
        // A pending list_profiles would mean that the workflow listed the store again instead of
        // changing one row.
        QCOMPARE(bridge.pending("list_profiles"), 0);
        // Looks only for the given names. Further rows do not fail it, and an empty array checks
        // nothing but the missing listing; tests that need the exact rows compare names().
        for (const Json& profile : list)
            QVERIFY2(names().contains(QString::fromStdString(profile["displayName"].get<std::string>())),
                     qPrintable(names().join(u',')));
    }
    // Two stored profiles, "Alpha" selected with its text loaded.
    void withAlphaSelected(const QString& alphaText = kDefaultText) {
        // The same way a user gets there: a listing, a click, and the answer to load_profile. The
        // click alone selects nothing, so the answer has to come before the selected id is
        // checked.
        controller.profileList().refresh();
        answerList(Json::array({summary("alpha", "Alpha"), summary("beta", "Beta")}));
        click("Alpha");
        QVERIFY(bridge.answerValue("load_profile", alphaText.toStdString()));
        QCOMPARE(controller.profileList().selectedId(), QStringLiteral("alpha"));
        // Call counts in the tests start at zero from here, so the load of Alpha is not among
        // them.
        bridge.clearCalls();
    }
    // Enters the edit session where a form field would, so the unsaved flag and the undo history
    // follow as for a typed value.
    void edit(ConfigKey key, const char* value) {
        controller.edit().onFieldChange(key, QString::fromUtf8(value));
    }
    QString modelValue(ConfigKey key) const {
        return QString::fromStdString(controller.edit().model().get(key));
    }
};

} // namespace

// Qt Test runs the private slots one after another. A slot whose name ends in _data only supplies
// the rows for the slot named like it without that ending, which then runs once per row.
class ProfileWorkflowsTest : public QObject {
    Q_OBJECT
private slots:
    // No listing is answered here: the built-in entry has to be there and selected from the
    // beginning.
    void start_showsDefaultAloneSelectedWithItsMark() {
        Screen s;
        QCOMPARE(kc::ui::testing::rowNames(s.sidebar()), QStringList{QStringLiteral("Default")});
        QCOMPARE(kc::ui::testing::markOf(s.sidebar(), 0), QStringLiteral("Built-in"));
        QVERIFY(kc::ui::testing::isHighlighted(s.sidebar(), 0));
        // "Default" can be neither overwritten nor deleted, but its settings can be saved under a
        // name and a file can be loaded.
        QVERIFY(!s.sidebar().saveButton()->isEnabled());
        QVERIFY(!s.sidebar().deleteButton()->isEnabled());
        QVERIFY(s.sidebar().loadButton()->isEnabled());
        QVERIFY(s.sidebar().saveAsButton()->isEnabled());
        QCOMPARE(s.sidebar().loadButton()->text(), QStringLiteral("Load\u2026"));
        QCOMPARE(s.sidebar().saveAsButton()->text(), QStringLiteral("Save As\u2026"));
        QCOMPARE(s.sidebar().deleteButton()->property("kcRole").toString(), QStringLiteral("danger"));
    }

    // Follows the form through three selections: a stored profile over unsaved edits, the same
    // profile again, and "Default".
    void select_loadsParsesAndClearsTheFlag() {
        Screen s;
        s.controller.profileList().refresh();
        s.answerList(Json::array({summary("alpha", "Alpha"), summary("beta", "Beta")}));
        QCOMPARE(s.names(), (QStringList{"Default", "Alpha", "Beta"}));
        QVERIFY(kc::ui::testing::markOf(s.sidebar(), s.row("Alpha")).isEmpty());
        s.edit(ConfigKey::Format, "CSV");
        // Queued before the click, because the question is asked while the click is being handled.
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Discard);
        s.click("Beta");
        QCOMPARE(s.dialogs.confirmTexts,
                 QStringList{QStringLiteral("You have unsaved changes. Save, discard, or cancel?")});
        QCOMPARE(s.bridge.last("load_profile")->arg("profileId"), std::string("beta"));
        QCOMPARE(s.bridge.last("load_profile")->arg("deviceId"), std::string("q4800"));
        // Nothing changes before the answer.
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("default"));
        // "Colour" is not a known key. It costs a warning but does not stop the load, so Format
        // still becomes GPX.
        QVERIFY(s.bridge.answerValue("load_profile", "[RECORD]\nFormat=GPX\nColour=blue\n"));
        QCOMPARE(s.modelValue(ConfigKey::Format), QStringLiteral("GPX"));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("beta"));
        QVERIFY(!s.controller.edit().hasUnsavedChanges());
        // The highlight moves with the selected id, and only one row has it.
        QCOMPARE(s.highlighted(), QStringList{"Beta"});
        QVERIFY(s.controller.dialogs().notice().has_value()); // the unknown key's warning
        QVERIFY(s.sidebar().saveButton()->isEnabled());
        QVERIFY(s.sidebar().deleteButton()->isEnabled());

        // The selected entry again: nothing, even with unsaved changes.
        s.edit(ConfigKey::Format, "NMEA");
        s.click("Beta");
        // Still the one question and the one load from before: a click on the selected entry is
        // dropped before the unsaved-changes question.
        QCOMPARE(s.dialogs.confirmTexts.size(), 1);
        QCOMPARE(s.bridge.count("load_profile"), 1);

        // "Default" restores the defaults without a command.
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Discard);
        s.click("Default");
        QCOMPARE(s.bridge.count("load_profile"), 1);
        // Compares the whole model, so a value left over from Beta in another field would show as
        // well.
        QVERIFY(s.controller.edit().model() == kc::model::getDefaultModel());
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("default"));
        QVERIFY(!s.controller.edit().hasUnsavedChanges());
    }

    // Cancel has to leave everything as it was: no command, the same model, the flag still set,
    // and the highlight on the old row although another one was clicked.
    void selectGuardCancel_keepsFormFlagAndHighlight() {
        Screen s;
        s.withAlphaSelected();
        s.edit(ConfigKey::Format, "CSV");
        // A copy, taken after the edit, so that it can be compared with the model after the
        // cancelled switch.
        const auto model = s.controller.edit().model();
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Cancel);
        s.click("Beta");
        QCOMPARE(s.dialogs.confirmTexts.size(), 1);
        QCOMPARE(s.bridge.count("load_profile"), 0);
        QVERIFY(s.controller.edit().model() == model);
        QVERIFY(s.controller.edit().hasUnsavedChanges());
        QCOMPARE(s.highlighted(), QStringList{"Alpha"});
        // Also for "Default".
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Cancel);
        s.click("Default");
        QVERIFY(s.controller.edit().model() == model);
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("alpha"));
    }

    // The click on Beta starts a chain: the question, save_profile for alpha, and load_profile for
    // beta once the save is answered. Answering by hand makes the order visible; a load sent too
    // early could replace edits that are not stored yet.
    void unsavedQuestion_saveStoresTheEditsBeforeGoingOn() {
        // A stored profile: its edits are stored under its id, then the other entry opens.
        Screen s;
        s.withAlphaSelected();
        s.edit(ConfigKey::Format, "CSV");
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Save);
        s.click("Beta");
        QCOMPARE(s.dialogs.saveQuestions.size(), 1u);
        // The labels are checked because the fake dialog receives them from the workflow along
        // with the question.
        QCOMPARE(s.dialogs.saveQuestions[0].save, QStringLiteral("Save"));
        QCOMPARE(s.dialogs.saveQuestions[0].discard, QStringLiteral("Discard"));
        QCOMPARE(s.dialogs.saveQuestions[0].cancel, QStringLiteral("Cancel"));
        QCOMPARE(s.bridge.count("load_profile"), 0); // not before the edits are stored
        // The save goes to the profile the edits belong to, not to the one clicked.
        QCOMPARE(s.bridge.last("save_profile")->arg("profileId"), std::string("alpha"));
        QVERIFY(s.bridge.answerValue("save_profile", summary("alpha", "Alpha")));
        s.expectList(Json::array({summary("alpha", "Alpha"), summary("beta", "Beta")}));
        // Sent by the answer to the save, without a second click.
        QCOMPARE(s.bridge.last("load_profile")->arg("profileId"), std::string("beta"));
        QVERIFY(s.bridge.answerValue("load_profile", "Format=GPX\n"));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("beta"));
        QVERIFY(!s.controller.edit().hasUnsavedChanges());
    }

    // "Default" has no stored profile to write to, so Save in the question opens "Save As…" first.
    // The switch to Beta waits behind that dialog.
    void unsavedQuestion_saveOnDefaultGoesThroughSaveAs() {
        Screen s;
        s.controller.profileList().refresh();
        s.answerList(Json::array({summary("beta", "Beta")}));
        s.edit(ConfigKey::Format, "CSV");
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Save);
        s.click("Beta");
        QVERIFY(s.saveAs().isOpen());
        // Accepts the proposed name, "My profile".
        QTest::mouseClick(s.saveAs().saveButton(), Qt::LeftButton);
        // A null id asks the store for a new profile; the answer brings the id, here "my-1".
        QVERIFY(s.bridge.last("save_profile")->args.at("profileId").is_null());
        QVERIFY(s.bridge.answerValue("save_profile", summary("my-1", "My profile")));
        s.expectList(Json::array({summary("beta", "Beta"), summary("my-1", "My profile")}));
        // The switch goes on to Beta after the new profile is stored, so the profile just saved is
        // not the one that ends up loaded.
        QCOMPARE(s.bridge.last("load_profile")->arg("profileId"), std::string("beta"));

        // Cancelling "Save As…" cancels the switch it was for: a later Save As goes nowhere else.
        QVERIFY(s.bridge.answerValue("load_profile", "Format=GPX\n"));
        // Beta was just loaded and has no edits, so this click asks nothing and the answer queued
        // below is kept for the next one.
        s.click("Default");
        s.edit(ConfigKey::Format, "CSV");
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Save);
        s.click("Beta");
        QTest::keyClick(s.saveAs().nameEdit(), Qt::Key_Escape);
        QVERIFY(!s.saveAs().isOpen());
        // The count checked at the end then covers the second "Save As…" alone.
        s.bridge.clearCalls();
        s.ui.workflows->saveAs();
        s.saveAs().nameEdit()->setText(QStringLiteral("Other"));
        QTest::mouseClick(s.saveAs().saveButton(), Qt::LeftButton);
        QVERIFY(s.bridge.answerValue("save_profile", summary("other", "Other")));
        s.expectList(Json::array({summary("beta", "Beta"), summary("other", "Other")}));
        // A switch remembered from the cancelled dialog would show here as a load of Beta.
        QCOMPARE(s.bridge.count("load_profile"), 0);
        // With no switch waiting, the profile just saved becomes the selected one.
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("other"));
    }

    void saveAs_existingNameAsksToReplaceIt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        QTest::newRow("replace") << "Beta" << true;
        // Names are compared without regard to case, so "beta" meets the stored "Beta".
        QTest::newRow("other letter case, replace") << "beta" << true;
        QTest::newRow("cancel keeps the dialog for another name") << "Beta" << false;
    }
    // Alpha is selected and the typed name belongs to Beta, so the save has to be aimed at a
    // profile other than the selected one.
    void saveAs_existingNameAsksToReplaceIt() {
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        Screen s;
        s.withAlphaSelected();
        s.ui.workflows->saveAs();
        s.saveAs().nameEdit()->setText(typed);
        // The question comes inside the click on Save, so its answer is set first.
        s.dialogs.setNextConfirm(replace);
        QTest::mouseClick(s.saveAs().saveButton(), Qt::LeftButton);
        QCOMPARE(s.dialogs.confirmations.size(), 1u);
        const kc::ui::Confirmation& asked = s.dialogs.confirmations[0];
        // Quotes the name as stored, also when "beta" was typed, so the user sees which profile
        // would be replaced.
        QCOMPARE(asked.text, QStringLiteral("A profile named \u201cBeta\u201d already exists. Replace it?"));
        QCOMPARE(asked.accept, QStringLiteral("Replace"));
        // With Cancel as the default button, a quick Enter does not overwrite a profile.
        QVERIFY(asked.cancelIsDefault);
        // Declining sends nothing and keeps the typed text, so that the user can change it and try
        // again.
        if (!replace) {
            QCOMPARE(s.bridge.count("save_profile"), 0);
            QVERIFY(s.saveAs().isOpen());
            QCOMPARE(s.saveAs().nameEdit()->text(), typed);
            return;
        }
        // Replacing sends the id of the existing profile, not null, which would ask for a second
        // one with the same name.
        QCOMPARE(s.bridge.last("save_profile")->arg("profileId"), std::string("beta"));
        QVERIFY(s.bridge.answerValue("save_profile", summary("beta", "Beta")));
        s.expectList(Json::array({summary("alpha", "Alpha"), summary("beta", "Beta")}));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("beta"));
        // Beta keeps its single row: the answer carries a known id, so the list changes that row
        // instead of adding one.
        QCOMPARE(s.names(), (QStringList{"Default", "Alpha", "Beta"}));
    }

    void undoRedo_historyBelongsToTheLoadedProfile_data() {
        // From "Default" as started, "Alpha" (Format=GPX) stored. Steps: "e:<Format>" edits the format,
        // "a" switches to Alpha and "d" back to Default (their edits discarded), "f" loads a file
        // (Format=NMEA) as a new profile, "x" deletes the selected profile, "u" undo, "r" redo.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");
        // FUSION is the format of the default settings, so it stands for "unchanged" in the rows
        // that end on "Default".
        QTest::newRow("nothing to undo") << QStringList{"u"} << "FUSION"
                                         << "default" << false << false << false;
        // Undoing the only edit leads back to the loaded state, which clears the unsaved flag too;
        // the edit stays available to redo.
        QTest::newRow("one edit undone: back to the loaded state, saved")
            << QStringList{"e:CSV", "u"} << "FUSION"
            << "default" << false << false << true;
        QTest::newRow("redo brings the edit and the flag back") << QStringList{"e:CSV", "u", "r"} << "CSV"
                                                                << "default" << true << true << false;
        // FUSION, CSV, NMEA, then one step back to CSV: there is one edit left to undo and one to
        // redo.
        QTest::newRow("two edits, one undone") << QStringList{"e:CSV", "e:NMEA", "u"} << "CSV"
                                               << "default" << true << true << true;
        QTest::newRow("a new edit drops redo") << QStringList{"e:CSV", "u", "e:NMEA"} << "NMEA"
                                               << "default" << true << true << false;
        QTest::newRow("a switch starts a new history") << QStringList{"e:CSV", "a"} << "GPX"
                                                       << "alpha" << false << false << false;
        // If the history lived on, the first undo would put FUSION from before the edit into
        // Alpha's form. Instead both undos find nothing, and GPX stays.
        QTest::newRow("undo after a switch keeps the profile's own values")
            << QStringList{"e:CSV", "a", "u", "u"} << "GPX"
            << "alpha" << false << false << false;
        QTest::newRow("redo after a switch brings nothing from before it")
            << QStringList{"e:CSV", "u", "a", "r"} << "GPX"
            << "alpha" << false << false << false;
        // NMEA goes back to GPX with the first undo. The second one finds the start of Alpha's
        // history and changes nothing, so there is still one edit to redo.
        QTest::newRow("edits after a switch undo to the switched-to profile")
            << QStringList{"e:CSV", "a", "e:NMEA", "u", "u"} << "GPX"
            << "alpha" << false << false << true;
        QTest::newRow("a switch back to Default starts a new history")
            << QStringList{"a", "e:CSV", "d", "u"} << "FUSION"
            << "default" << false << false << false;
        // The edit to CSV belongs to the settings before the file, so undo must not bring them
        // back under the new profile's name.
        QTest::newRow("a file loaded starts a new history") << QStringList{"e:CSV", "f", "u"} << "NMEA"
                                                            << "config-1" << false << false << false;
        // The deleted profile's edit to CSV must not return: after the deletion the form holds the
        // defaults with an empty history.
        QTest::newRow("a deletion starts Default's history")
            << QStringList{"a", "e:CSV", "x", "u"} << "FUSION"
            << "default" << false << false << false;
    }
    // Plays the steps in order and answers each command at once, so no command is pending when the
    // next step starts.
    void undoRedo_historyBelongsToTheLoadedProfile() {
        QFETCH(QStringList, steps);
        QFETCH(QString, format);
        QFETCH(QString, selected);
        QFETCH(bool, unsaved);
        QFETCH(bool, canUndo);
        QFETCH(bool, canRedo);
        Screen s;
        kc::ui::EditSession& edit = s.controller.edit();
        s.controller.profileList().refresh();
        s.answerList(Json::array({summary("alpha", "Alpha")}));
        // Queues the answer only when there are edits, because without them no question is asked
        // that would use it.
        const auto discardEdits = [&] {
            if (edit.hasUnsavedChanges())
                s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Discard);
        };
        for (const QString& step : steps) {
            if (step == QLatin1String("u")) {
                edit.undo();
            } else if (step == QLatin1String("r")) {
                edit.redo();
            } else if (step == QLatin1String("a")) {
                discardEdits();
                s.click("Alpha");
                QVERIFY(s.bridge.answerValue("load_profile", "Format=GPX\n"));
            } else if (step == QLatin1String("d")) {
                discardEdits();
                s.click("Default");
            } else if (step == QLatin1String("f")) {
                // The file dialog's answer is queued as well, since the unsaved-changes question
                // and the file dialog both come within one click.
                discardEdits();
                s.dialogs.setNextOpenFile(QStringLiteral("/media/CONFIG.TXT"));
                QTest::mouseClick(s.sidebar().loadButton(), Qt::LeftButton);
                // Loading a file takes two commands: the text is read first, then stored as a new
                // profile under the name taken from the path.
                QVERIFY(s.bridge.answerValue("read_text_file", "Format=NMEA\n"));
                QVERIFY(s.bridge.answerValue("import_profile", summary("config-1", "CONFIG")));
                s.expectList(Json::array({summary("alpha", "Alpha"), summary("config-1", "CONFIG")}));
            } else if (step == QLatin1String("x")) {
                // A deletion asks its own question and not the one about unsaved changes, so
                // discardEdits is not needed here.
                s.dialogs.setNextConfirm(true);
                QTest::mouseClick(s.sidebar().deleteButton(), Qt::LeftButton);
                QVERIFY(s.bridge.answerValue("delete_profile", nullptr));
                s.expectList(Json::array());
            } else {
                // mid(2) drops "e:", so "e:CSV" edits the format to CSV. The text behind
                // qPrintable lives until the call returns, which is long enough here.
                s.edit(ConfigKey::Format, qPrintable(step.mid(2)));
            }
        }
        QCOMPARE(s.modelValue(ConfigKey::Format), format);
        QCOMPARE(s.controller.profileList().selectedId(), selected);
        QCOMPARE(edit.hasUnsavedChanges(), unsaved);
        QCOMPARE(edit.canUndo(), canUndo);
        QCOMPARE(edit.canRedo(), canRedo);
    }

    // The form, the selection and the highlight wait for the load to succeed, so after an error
    // there is nothing to take back. The notice shows the text of the error unchanged.
    void selectFailure_showsTheTextAndChangesNothing() {
        Screen s;
        s.withAlphaSelected();
        s.click("Beta");
        QVERIFY(s.bridge.answerError("load_profile", "No such file or directory (os error 2)"));
        QCOMPARE(*s.controller.dialogs().notice(), QStringLiteral("No such file or directory (os error 2)"));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("alpha"));
        QCOMPARE(s.highlighted(), QStringList{"Alpha"});
    }

    void importName_followsTheFileName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // Backslash and slash both end a folder name, whatever system the test runs on.
        QTest::newRow("device file") << "E:\\CONFIG.TXT"
                                     << "CONFIG";
        // Without ".txt" nothing is left of this name, so a fixed one takes its place and the
        // profile does not end up nameless.
        QTest::newRow("only the extension") << "/home/u/.txt"
                                            << "Imported";
        // Mixes both separators in one path; the last of either kind counts, and the extension
        // goes in any letter case.
        QTest::newRow("mixed case") << "C:\\a/b\\Trip.TxT"
                                    << "Trip";
        QTest::newRow("other extension kept") << "/x/notes.cfg"
                                              << "notes.cfg";
        // Only one ending is removed: "a.txt.txt" becomes "a.txt", not "a".
        QTest::newRow("only the last .txt goes") << "/x/a.txt.txt"
                                                 << "a.txt";
        // Unlike a name typed in "Save As…", a file name is not trimmed.
        QTest::newRow("blanks are kept") << "/x/ my trip .txt"
                                         << " my trip ";
        QTest::newRow("no folder") << "plain"
                                   << "plain";
    }
    void importName_followsTheFileName() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(kc::ui::importedProfileName(path), name);
    }

    // Walks one load from the button to the notice. The new profile gets the text the model
    // writes, not the text of the file, so the stored profile and the form agree.
    void loadFromFile_importsNormalisedTextAndSelectsIt() {
        Screen s;
        s.edit(ConfigKey::Format, "CSV");
        // Two answers are queued for the one click: first the question about the edit, then the
        // file to open.
        s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Discard);
        s.dialogs.setNextOpenFile(QStringLiteral("E:\\CONFIG.TXT"));
        QTest::mouseClick(s.sidebar().loadButton(), Qt::LeftButton);
        QCOMPARE(s.dialogs.lastFilters.size(), 1u);
        QCOMPARE(s.dialogs.lastFilters[0].name, QStringLiteral("Config"));
        // The filter names the extension without a dot; fileDialogFilter makes the patterns from
        // it.
        QCOMPARE(s.dialogs.lastFilters[0].extensions, QStringList{"txt"});
        QCOMPARE(s.bridge.last("read_text_file")->arg("path"), std::string("E:\\CONFIG.TXT"));

        // Differs from the model's own text on purpose: lower-case names, Windows line ends and an
        // unknown key, Bogus.
        const char* file = "[settings]\r\ntimezone=+01:00\r\nMotionDetectionMode=m\r\nBogus=1\r\n[SCHEDULE]"
                           "\r\nSchedule=on\r\n";
        QVERIFY(s.bridge.answerValue("read_text_file", file));
        const auto* import = s.bridge.last("import_profile");
        // A failed check leaves the test here, so the pointer is not used when no import was sent.
        QVERIFY(import);
        QCOMPARE(import->arg("displayName"), std::string("CONFIG"));
        // The expected values come from the same parser and serializer, so the test follows the
        // workflow and does not depend on the exact form of the text.
        const auto parsed = kc::model::parse(file);
        QCOMPARE(import->arg("text"), kc::model::serialize(parsed.model));
        // Without a difference between the two texts, the check above could not tell the
        // normalised text from the file's own.
        QVERIFY(import->arg("text") != std::string(file));
        // Makes sure that there is a warning to show, or the comparison with the notice at the end
        // would prove little.
        QVERIFY(!parsed.warnings.empty());
        // The model only changes once the profile exists.
        QCOMPARE(s.modelValue(ConfigKey::Format), QStringLiteral("CSV"));

        QVERIFY(s.bridge.answerValue("import_profile", summary("config-1", "CONFIG")));
        // The form takes the model parsed from the file; no load_profile is needed for a profile
        // whose settings are already at hand.
        QVERIFY(s.controller.edit().model() == parsed.model);
        s.expectList(Json::array({summary("config-1", "CONFIG")}));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("config-1"));
        QCOMPARE(s.highlighted(), QStringList{"CONFIG"});
        QVERIFY(!s.controller.edit().hasUnsavedChanges());
        QStringList warnings;
        for (const auto& w : parsed.warnings)
            warnings << QString::fromStdString(w);
        // One warning per line, so that they do not run together.
        QCOMPARE(*s.controller.dialogs().notice(), warnings.join(QLatin1Char('\n')));
    }

    // A file with bad values can still be opened, so that the user can correct them in the form.
    // The refusal comes with the next save.
    void loadFromFile_invalidValuesAreStoredThenSaveRefuses() {
        Screen s;
        s.dialogs.setNextOpenFile(QStringLiteral("/tmp/bad.txt"));
        s.ui.workflows->loadFromFile();
        QVERIFY(s.dialogs.confirmTexts.isEmpty()); // no unsaved changes, no question
        // Both values fit the syntax of a line, so the text parses and is imported; it is the
        // check of the fields that turns canWrite off.
        QVERIFY(s.bridge.answerValue("read_text_file", "TimeZone=+99:00\nLogMode=fast\n"));
        QVERIFY(s.bridge.answerValue("import_profile", summary("bad-1", "bad")));
        s.expectList(Json::array({summary("bad-1", "bad")}));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("bad-1"));
        // The profile is selected and its settings are shown, yet they may not be written in this
        // state.
        QVERIFY(!s.controller.edit().canWrite());

        QTest::mouseClick(s.sidebar().saveButton(), Qt::LeftButton);
        QCOMPARE(*s.controller.dialogs().notice(),
                 QStringLiteral("Fix the highlighted fields before writing."));
        // Cleared so that the second notice has to come from "Save As…" and cannot be the one left
        // by Save.
        s.controller.dialogs().clearNotice();
        QTest::mouseClick(s.sidebar().saveAsButton(), Qt::LeftButton);
        QCOMPARE(*s.controller.dialogs().notice(),
                 QStringLiteral("Fix the highlighted fields before writing."));
        // The fields are checked before the dialog opens, so the user is not asked for a name that
        // could not be used.
        QVERIFY(!s.controller.dialogs().isOpen(kc::ui::Dialog::SaveAs));
        QCOMPARE(s.bridge.count("save_profile"), 0);
    }

    // One screen goes through the failures in the order of the workflow: no file chosen, file not
    // read, profile not stored. Each one ends the load where it happens and leaves the next
    // attempt possible.
    void loadFromFile_stopsAtEachFailure() {
        Screen s;
        // Cancelled file dialog: nothing at all.
        s.ui.workflows->loadFromFile();
        // Counts the calls since the screen was made, so it also shows that attaching the sidebar
        // sends none.
        QCOMPARE(s.bridge.calls().size(), 0u);
        QVERIFY(!s.controller.dialogs().notice());
        // Unreadable file.
        s.dialogs.setNextOpenFile(QStringLiteral("/tmp/x.txt"));
        s.ui.workflows->loadFromFile();
        QVERIFY(s.bridge.answerError("read_text_file", "stream did not contain valid UTF-8"));
        QCOMPARE(*s.controller.dialogs().notice(), QStringLiteral("stream did not contain valid UTF-8"));
        // Without the text of the file there is nothing to store, so the chain stops after the
        // first command.
        QCOMPARE(s.bridge.count("import_profile"), 0);
        // Import refused: model, list and selection unchanged.
        s.dialogs.setNextOpenFile(QStringLiteral("/tmp/x.txt"));
        s.ui.workflows->loadFromFile();
        QVERIFY(s.bridge.answerValue("read_text_file", "Format=GPX\n"));
        QVERIFY(s.bridge.answerError("import_profile", "Permission denied (os error 13)"));
        QCOMPARE(*s.controller.dialogs().notice(), QStringLiteral("Permission denied (os error 13)"));
        // The file held Format=GPX and was read, but the form may only take it once the store has
        // accepted the profile.
        QVERIFY(s.controller.edit().model() == kc::model::getDefaultModel());
        QCOMPARE(s.bridge.count("list_profiles"), 0);
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("default"));
    }

    // A plain save writes the current form under the same id and name, without a dialog, and
    // leaves the selection alone.
    void save_keepsIdAndNameAndClearsTheFlag() {
        Screen s;
        s.withAlphaSelected();
        s.edit(ConfigKey::Format, "GPX");
        QTest::mouseClick(s.sidebar().saveButton(), Qt::LeftButton);
        const auto* call = s.bridge.last("save_profile");
        QVERIFY(call);
        // The id says which profile is overwritten; null here would make a copy of Alpha.
        QCOMPARE(call->arg("profileId"), std::string("alpha"));
        QCOMPARE(call->arg("displayName"), std::string("Alpha"));
        QCOMPARE(call->arg("text"), kc::model::serialize(s.controller.edit().model()));
        // Still unsaved while the command is pending, because the store may refuse it; only the
        // answer clears the flag.
        QVERIFY(s.controller.edit().hasUnsavedChanges());
        QVERIFY(s.bridge.answerValue("save_profile", summary("alpha", "Alpha")));
        QVERIFY(!s.controller.edit().hasUnsavedChanges());
        s.expectList(Json::array({summary("alpha", "Alpha"), summary("beta", "Beta")}));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("alpha"));
        QVERIFY(!s.controller.dialogs().isOpen(kc::ui::Dialog::SaveAs));
    }

    // The answer to a save speaks only for the text that was sent. Here GPX is on its way to the
    // store when the form changes to CSV, so the success must not mark CSV as saved.
    void save_editWhileWaiting_staysUnsaved() {
        Screen s;
        s.withAlphaSelected();
        s.edit(ConfigKey::Format, "GPX");
        s.ui.workflows->save();
        // Kept as a copy of the text with GPX, to compare with the form after the second edit.
        const std::string stored = s.bridge.last("save_profile")->arg("text");
        s.edit(ConfigKey::Format, "CSV"); // the form is not blocked while the store writes
        QVERIFY(s.bridge.answerValue("save_profile", summary("alpha", "Alpha")));
        // Shows that the form has really moved on, so the flag checked next is there for a reason.
        QVERIFY(stored != kc::model::serialize(s.controller.edit().model()));
        QVERIFY(s.controller.edit().hasUnsavedChanges());
        s.expectList(Json::array({summary("alpha", "Alpha")}));
        // Switching away still asks, so the late edit is not lost without a word.
        s.click("Default");
        QCOMPARE(s.dialogs.confirmTexts.size(), 1);
    }

    // One dialog goes through its whole life: the proposed name, a blank name, a name with blanks
    // around it, a failed save, a second try, and a cancelled reopening.
    void saveAs_dialogTrimsAndSelectsTheNewProfile() {
        Screen s;
        QTest::mouseClick(s.sidebar().saveButton(), Qt::LeftButton); // disabled on "Default"
        QVERIFY(!s.controller.dialogs().isOpen(kc::ui::Dialog::SaveAs));
        QTest::mouseClick(s.sidebar().saveAsButton(), Qt::LeftButton);
        QVERIFY(s.saveAs().isOpen());
        auto* name = s.saveAs().nameEdit();
        QCOMPARE(name->text(), QStringLiteral("My profile"));
        // Asks the window for its focus widget and not the edit for hasFocus, which would also
        // need the window to be active.
        QCOMPARE(s.window.focusWidget(), name);
        auto* lead = s.saveAs().findChild<QLabel*>(QStringLiteral("overlayLead"));
        QCOMPARE(lead->text(), QStringLiteral("Profile display name"));
        // QRect::bottom is the last row of pixels inside, so one is added for the true edge. A
        // label at 10 with height 20 has bottom 29 and its edge at 30, so the edit has to start at
        // 34.
        QCOMPARE(name->y() - (lead->geometry().bottom() + 1), 4);

        // With the proposed text selected, the typed keys replace it instead of adding to it.
        name->selectAll();
        QTest::keyClicks(name, "   ");
        QVERIFY(!s.saveAs().saveButton()->isEnabled());
        // Return does not go through the disabled button, so the blank name has to be refused on
        // this way too.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(s.bridge.count("save_profile"), 0);

        name->selectAll();
        // Ends in a no-break space, which has to be trimmed like an ordinary one.
        QTest::keyClicks(name, "  Trip \u00a0");
        QVERIFY(s.saveAs().saveButton()->isEnabled());
        QTest::keyClick(name, Qt::Key_Return);
        const auto* call = s.bridge.last("save_profile");
        QVERIFY(call);
        QCOMPARE(call->arg("displayName"), std::string("Trip"));
        // A new name asks for a new profile, whatever entry is selected.
        QVERIFY(call->args["profileId"].is_null());

        // A failure leaves the dialog open with the name as typed.
        QVERIFY(s.bridge.answerError("save_profile", "Access is denied. (os error 5)"));
        QCOMPARE(*s.controller.dialogs().notice(), QStringLiteral("Access is denied. (os error 5)"));
        QVERIFY(s.saveAs().isOpen());
        QCOMPARE(name->text(), QStringLiteral("  Trip \u00a0"));

        // The same dialog tries again with the text it kept; nothing is typed anew.
        QTest::mouseClick(s.saveAs().saveButton(), Qt::LeftButton);
        s.edit(ConfigKey::Format, "CSV");
        QVERIFY(s.bridge.answerValue("save_profile", summary("trip-1", "Trip")));
        QVERIFY(!s.saveAs().isOpen());
        QVERIFY(!s.controller.edit().hasUnsavedChanges());
        s.expectList(Json::array({summary("trip-1", "Trip")}));
        // The id comes from the answer, as the store chooses it for a new profile.
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("trip-1"));
        QCOMPARE(s.highlighted(), QStringList{"Trip"});

        // Reopening starts from "My profile" again; Escape cancels.
        s.ui.workflows->saveAs();
        // The same edit is used for each opening, so the name from the last time has to be
        // replaced.
        QCOMPARE(name->text(), QStringLiteral("My profile"));
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!s.controller.dialogs().isOpen(kc::ui::Dialog::SaveAs));
        QVERIFY(!s.saveAs().isOpen());
        // The failed save and the successful one. The blank name and the Escape sent nothing.
        QCOMPARE(s.bridge.count("save_profile"), 2);
    }

    // The dialog stays open until the store answers, so a double click reaches its button twice.
    // Two commands with a null id would make two profiles of the same name.
    void saveAs_secondConfirmWhileWaitingIsIgnored() {
        Screen s;
        s.ui.workflows->saveAs();
        QTest::mouseClick(s.saveAs().saveButton(), Qt::LeftButton);
        QTest::mouseClick(s.saveAs().saveButton(), Qt::LeftButton);
        QCOMPARE(s.bridge.count("save_profile"), 1);
        QVERIFY(s.bridge.answerValue("save_profile", summary("my-1", "My profile")));
        s.expectList(Json::array({summary("my-1", "My profile")}));
        // The waiting has to end with the answer, or the workflows would stay busy after a
        // finished save.
        QVERIFY(!s.ui.workflows->isBusy());
    }

    // Runs the deletion twice on edited settings, first declined and then accepted, to show that
    // the first attempt leaves no trace.
    void delete_asksWithTheNameThenSelectsDefault() {
        Screen s;
        // CSV differs from the default format, so the comparison with the default model at the end
        // cannot succeed by chance.
        s.withAlphaSelected("Format=CSV\n");
        s.edit(ConfigKey::Format, "GPX");
        s.dialogs.setNextConfirm(false);
        QTest::mouseClick(s.sidebar().deleteButton(), Qt::LeftButton);
        QCOMPARE(s.dialogs.confirmTexts,
                 QStringList{QStringLiteral("Delete profile \u201cAlpha\u201d? This cannot be undone.")});
        // Declined: no command goes out, and the edits stay as they were.
        QCOMPARE(s.bridge.count("delete_profile"), 0);
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("alpha"));
        QVERIFY(s.controller.edit().hasUnsavedChanges());

        s.dialogs.setNextConfirm(true);
        QTest::mouseClick(s.sidebar().deleteButton(), Qt::LeftButton);
        QCOMPARE(s.dialogs.confirmTexts.size(), 2); // no unsaved-changes question besides it
        // Only the id goes to the store; the name was for the question.
        QCOMPARE(s.bridge.last("delete_profile")->arg("profileId"), std::string("alpha"));
        QVERIFY(s.bridge.answerValue("delete_profile", nullptr));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("default"));
        // The deletion falls back to "Default" with its settings, so the form does not keep values
        // of a profile that is gone.
        QVERIFY(s.controller.edit().model() == kc::model::getDefaultModel());
        QVERIFY(!s.controller.edit().hasUnsavedChanges());
        s.expectList(Json::array({summary("beta", "Beta")}));
        QCOMPARE(s.names(), (QStringList{"Default", "Beta"}));
        QCOMPARE(s.highlighted(), QStringList{"Default"});
    }

    // The form leaves the profile only when the store has deleted it. Alpha holds CSV, so a reset
    // to the defaults would show in the format.
    void deleteFailure_changesNothing() {
        Screen s;
        s.withAlphaSelected("Format=CSV\n");
        s.dialogs.setNextConfirm(true);
        s.ui.workflows->deleteSelected();
        QVERIFY(s.bridge.answerError("delete_profile", "Cannot resolve APPDATA directory."));
        QCOMPARE(*s.controller.dialogs().notice(), QStringLiteral("Cannot resolve APPDATA directory."));
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("alpha"));
        QCOMPARE(s.modelValue(ConfigKey::Format), QStringLiteral("CSV"));
        // The error does not lead to a new listing either.
        QCOMPARE(s.bridge.count("list_profiles"), 0);
    }

    // The selected profile can lose its row without being deleted, here through a listing that
    // fails. The id stays selected, while each action has to cope with having no entry for it.
    void refreshFailure_afterSelection_leavesNothingHighlighted() {
        Screen s;
        s.withAlphaSelected();
        s.controller.profileList().refresh();
        QVERIFY(s.bridge.answerError("list_profiles", "Permission denied (os error 13)"));
        // A failed listing shows only as the shorter list; it puts no notice over the window.
        QVERIFY(!s.controller.dialogs().notice());
        QCOMPARE(s.names(), QStringList{"Default"});
        // Kept because the form still holds Alpha's settings; "Default" selected here would claim
        // that they are the defaults.
        QCOMPARE(s.controller.profileList().selectedId(), QStringLiteral("alpha"));
        QVERIFY(s.highlighted().isEmpty());
        // There is no entry to name in the question or to delete. Saving is still possible, since
        // the settings are in the form.
        QVERIFY(!s.sidebar().deleteButton()->isEnabled());
        QVERIFY(s.sidebar().saveButton()->isEnabled());
        // Called past the disabled button, to show that the workflow itself checks for the entry
        // as well.
        s.ui.workflows->deleteSelected();
        QVERIFY(s.dialogs.confirmTexts.isEmpty());
        // Save behaves as Save As.
        QTest::mouseClick(s.sidebar().saveButton(), Qt::LeftButton);
        QVERIFY(s.saveAs().isOpen());
        // The dialog has only opened; the command waits for a name.
        QCOMPARE(s.bridge.count("save_profile"), 0);
    }

    // The only test here on the real main window. It shows that the window attaches the sidebar
    // and the dialog itself, and that an error from a save can be read while the dialog is open.
    void mainWindow_wiresSidebarAndKeepsTheNoticeInFrontOfSaveAs() {
        kc::ui::testing::WindowFixture fixture;
        QVERIFY(fixture.start());
        FakeBridge& bridge = *fixture.bridge;
        kc::ui::MainWindow& window = *fixture.window;
        auto* sidebar = window.profileSidebarSlot()->findChild<kc::ui::ProfileSidebar*>();
        QVERIFY(sidebar);
        // Starting the window sends list_profiles on its own, so there is a request to answer
        // without calling refresh.
        QVERIFY(bridge.answerValue("list_profiles", Json::array({summary("alpha", "Alpha")})));
        // The built-in entry and Alpha.
        QCOMPARE(kc::ui::testing::rowCount(*sidebar), 2);

        QTest::mouseClick(sidebar->saveAsButton(), Qt::LeftButton);
        auto* dialog = window.findChild<kc::ui::SaveAsDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(window.controller().dialogs().isOpen(kc::ui::Dialog::SaveAs));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(bridge.answerError("save_profile", "Disk full (os error 28)"));
        QWidget* notice = window.findChild<QWidget*>(QStringLiteral("noticePanel"));
        QVERIFY(notice && notice->isVisible());
        // Qt paints child widgets in the order of this list, so the later one lies on top. With
        // the two swapped, the dialog could cover the notice.
        QVERIFY(window.children().indexOf(notice) > window.children().indexOf(dialog));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("My profile"));
        // Cancel has to close both the widget and the state the controller keeps for it, so the
        // two are checked separately.
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!window.controller().dialogs().isOpen(kc::ui::Dialog::SaveAs));
        // Stops the controller while the window and the bridge of the fixture still exist.
        window.controller().stop();
    }

    // The notice has room for a limited number of lines and characters, so both the count of the
    // warnings and the length of one are cut.
    void joinWarnings_showsTheFirstTwentyThenHowManyMore() {
        const QString more = QStringLiteral("\u2026 and %1 more");
        // Makes "w1.", "w2." and so on, so the end of the joined text tells where it was cut.
        auto numbered = [](std::size_t count) {
            std::vector<std::string> warnings;
            for (std::size_t i = 1; i <= count; ++i)
                warnings.push_back("w" + std::to_string(i) + ".");
            return warnings;
        };
        // No warnings give an empty text, not a line that counts zero more.
        QCOMPARE(kc::ui::joinWarnings({}, more), QString());
        QCOMPARE(kc::ui::joinWarnings(numbered(2), more), QStringLiteral("w1.\nw2."));
        // Exactly at the limit: all twenty are shown and no line about further ones follows.
        const QString twenty = kc::ui::joinWarnings(numbered(20), more);
        QVERIFY(twenty.endsWith(QStringLiteral("w19.\nw20.")));
        // One past the limit: w21 is not shown but counted, so the last line says 1 more.
        QCOMPARE(kc::ui::joinWarnings(numbered(21), more), twenty + QStringLiteral("\n\u2026 and 1 more"));
        // 500000 less the 20 shown is 499980, written without group separators.
        QCOMPARE(kc::ui::joinWarnings(numbered(500000), more),
                 twenty + QStringLiteral("\n\u2026 and 499980 more"));
        // A 300 KB line of the file is quoted by its start.
        const QString quoted = kc::ui::joinWarnings({"Ignored line: " + std::string(300 * 1024, 'x')}, more);
        // The limit includes the ellipsis: the text keeps one character less than
        // kMaxWarningLength and the ellipsis fills the last place.
        QCOMPARE(quoted.size(), kc::ui::kMaxWarningLength);
        QVERIFY(quoted.startsWith(QStringLiteral("Ignored line: xxx")) && quoted.endsWith(QChar(0x2026)));
    }

    // Some file dialogs match patterns by letter case, so one extension has to give patterns that
    // together cover every case.
    void fileFilter_findsTxtInAnyLetterCase() {
        const QString filter = kc::ui::fileDialogFilter({kc::ui::FileFilter{"Config", {"txt"}}});
        // The blank after "*.txt" shows that at least one more pattern follows it.
        QVERIFY(filter.startsWith(QStringLiteral("Config (*.txt ")));
        const QRegularExpression patterns(QStringLiteral(R"(\((.*)\))"));
        // Takes what stands between the brackets and splits it at the blanks, which leaves one
        // pattern per item.
        const QStringList globs = patterns.match(filter).captured(1).split(QLatin1Char(' '));
        for (const QString& file :
             {QStringLiteral("CONFIG.TXT"), QStringLiteral("config.txt"), QStringLiteral("a.Txt")}) {
            bool matched = false;
            // One matching pattern is enough. The converted expressions are anchored, so a pattern
            // has to fit the whole file name and not just a part of it.
            for (const QString& glob : globs)
                matched = matched || QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob))
                                         .match(file)
                                         .hasMatch();
            QVERIFY2(matched, qPrintable(file));
        }
        // The widest pattern must still ask for the full extension: "a.tx" is one letter short.
        QVERIFY(!QRegularExpression(QRegularExpression::wildcardToRegularExpression(globs.last()))
                     .match(QStringLiteral("a.tx"))
                     .hasMatch());
    }

    // The list is one stop of the Tab chain: entered on the selected profile, its arrows move the
    // highlight (the ring with it), Enter loads with the usual question, Delete deletes with its own.
    void listKeys_moveTheSelectionLoadAndDelete_data() {
        // "edit" and "leave" are not keys: the first changes the format in the form, the second
        // moves the focus to the Load button.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("answer"); // to the question asked: "ok", "cancel", "discard", or none
        QTest::addColumn<QString>("cursor"); // the highlighted row under the ring, afterwards
        QTest::addColumn<QString>("loaded"); // the selected id, afterwards
        QTest::addColumn<QString>("sent");   // the profile command sent, "name:id", or empty
        QTest::addColumn<QStringList>("rows");

        // Alpha is loaded at the start, so the highlight begins on row 1.
        const QStringList all{"Default", "Alpha", "Beta", "Gamma"};
        QTest::newRow("entered on the selected row") << QStringList{} << ""
                                                     << "Alpha"
                                                     << "alpha"
                                                     << "" << all;
        // Highlight and selection are two things here: the arrows move the first, and the second
        // changes only with a load.
        QTest::newRow("Down moves the highlight, not the form") << QStringList{"Down"} << ""
                                                                << "Beta"
                                                                << "alpha"
                                                                << "" << all;
        QTest::newRow("Enter loads the highlighted profile") << QStringList{"Down", "Return"} << ""
                                                             << "Beta"
                                                             << "beta"
                                                             << "load_profile:beta" << all;
        // The keypad sends Key_Enter and the main key Key_Return, so a list that handles only one
        // of them would fail here.
        QTest::newRow("keypad Enter and Space load as well") << QStringList{"Down", "Down", "Enter"} << ""
                                                             << "Gamma"
                                                             << "gamma"
                                                             << "load_profile:gamma" << all;
        QTest::newRow("Space loads") << QStringList{"Down", "Space"} << ""
                                     << "Beta"
                                     << "beta"
                                     << "load_profile:beta" << all;
        // Cancel keeps the form on Alpha but leaves the highlight on Beta, where the user had
        // moved it.
        QTest::newRow("unsaved edits: the question, Cancel keeps the form")
            << QStringList{"edit", "Down", "Return"} << "cancel"
            << "Beta"
            << "alpha"
            << "" << all;
        QTest::newRow("unsaved edits: the question, Discard loads")
            << QStringList{"edit", "Down", "Return"} << "discard"
            << "Beta"
            << "beta"
            << "load_profile:beta" << all;
        QTest::newRow("Enter on the profile the form holds does nothing") << QStringList{"Return"} << ""
                                                                          << "Alpha"
                                                                          << "alpha"
                                                                          << "" << all;
        QTest::newRow("End and Home") << QStringList{"End"} << ""
                                      << "Gamma"
                                      << "alpha"
                                      << "" << all;
        // End goes to Gamma and Home to "Default"; Up has no row above it and does not wrap round
        // to the end.
        QTest::newRow("Home, and Up stays on the first row") << QStringList{"End", "Home", "Up"} << ""
                                                             << "Default"
                                                             << "alpha"
                                                             << "" << all;
        QTest::newRow("Escape takes the highlight back") << QStringList{"Down", "Down", "Escape"} << ""
                                                         << "Alpha"
                                                         << "alpha"
                                                         << "" << all;
        QTest::newRow("leaving the list takes the highlight back") << QStringList{"Down", "leave"} << ""
                                                                   << "Alpha"
                                                                   << "alpha"
                                                                   << "" << all;
        QTest::newRow("Delete on the profile the form holds: asked, deleted, Default loaded")
            << QStringList{"Delete"} << "ok"
            << "Default"
            << "default"
            << "delete_profile:alpha" << QStringList{"Default", "Beta", "Gamma"};
        // The highlighted row is gone afterwards, so the highlight returns to Alpha, the profile
        // the form holds.
        QTest::newRow("Delete on another profile deletes that one; the form keeps its own")
            << QStringList{"Down", "Delete"} << "ok"
            << "Alpha"
            << "alpha"
            << "delete_profile:beta" << QStringList{"Default", "Alpha", "Gamma"};
        QTest::newRow("Delete answered Cancel deletes nothing") << QStringList{"Delete"} << "cancel"
                                                                << "Alpha"
                                                                << "alpha"
                                                                << "" << all;
        // The built-in entry cannot be deleted, so not even the question appears.
        QTest::newRow("Delete on Default asks nothing") << QStringList{"Home", "Delete"} << ""
                                                        << "Default"
                                                        << "alpha"
                                                        << "" << all;
    }
    // Loads Alpha, gives the list the focus, plays the keys, answers the one command expected, and
    // then compares highlight, selection, rows and what a screen reader is told.
    void listKeys_moveTheSelectionLoadAndDelete() {
        QFETCH(QStringList, keys);
        QFETCH(QString, answer);
        QFETCH(QString, cursor);
        QFETCH(QString, loaded);
        QFETCH(QString, sent);
        QFETCH(QStringList, rows);
        Screen s;
        s.controller.profileList().refresh();
        s.answerList(
            Json::array({summary("alpha", "Alpha"), summary("beta", "Beta"), summary("gamma", "Gamma")}));
        s.click("Alpha");
        QVERIFY(s.bridge.answerValue("load_profile", kDefaultText.toStdString()));
        s.bridge.clearCalls();
        // Answers the question of a deletion.
        if (answer == QLatin1String("ok") || answer == QLatin1String("cancel"))
            s.dialogs.setNextConfirm(answer == QLatin1String("ok"));
        // "cancel" may also be meant for the unsaved-changes question, which has an answer of its
        // own and only comes up after an edit.
        if (answer == QLatin1String("cancel") && keys.contains(QStringLiteral("edit")))
            s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Cancel);
        if (answer == QLatin1String("discard"))
            s.dialogs.setNextSaveAnswer(kc::ui::SaveAnswer::Discard);

        QListView* view = s.sidebar().listView();
        s.window.activateWindow();
        // A widget reports the focus only in an active window, and the window system may take a
        // moment to activate it.
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        // Tab focus alone: a click on a row does not take the keyboard away from the form.
        QVERIFY(view->focusPolicy() == Qt::TabFocus);
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(view->hasFocus());
        // at() throws for a name that is not in the map, so a misspelt key in a row does not pass
        // unnoticed.
        const std::map<QString, Qt::Key> named{{"Down", Qt::Key_Down},     {"Up", Qt::Key_Up},
                                               {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
                                               {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space},
                                               {"Delete", Qt::Key_Delete}, {"Escape", Qt::Key_Escape}};
        for (const QString& key : keys) {
            if (key == QLatin1String("edit"))
                s.edit(ConfigKey::Format, "CSV");
            else if (key == QLatin1String("leave"))
                s.sidebar().loadButton()->setFocus(Qt::TabFocusReason);
            else if (key == QLatin1String("Enter"))
                QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::keyClick(view, named.at(key));
        }
        // Answered only after the last key, so the command has to be sent by the keys alone.
        if (sent.startsWith(QLatin1String("load_profile")))
            QVERIFY(s.bridge.answerValue("load_profile", "Format=GPX\n"));
        if (sent.startsWith(QLatin1String("delete_profile")))
            QVERIFY(s.bridge.answerValue("delete_profile", nullptr));

        // Leaves out the other commands, so the comparison covers loads and deletions and fails on
        // a second one.
        const QStringList commands =
            s.bridge.callNames().filter(QRegularExpression("^(load|delete)_profile$"));
        if (sent.isEmpty()) {
            QCOMPARE(commands, QStringList());
        } else {
            // Splits at the colon: "delete_profile:beta" gives the command "delete_profile" and
            // the id "beta".
            const QString name = sent.section(u':', 0, 0);
            QCOMPARE(commands, QStringList{name});
            QCOMPARE(QString::fromStdString(s.bridge.last(name)->arg("profileId")), sent.section(u':', 1));
        }
        // One question for each row that edits or that answers "ok" or "cancel", otherwise none.
        // Delete with "cancel" counts 1, and Down with Return and no edit counts 0.
        QCOMPARE(s.dialogs.confirmTexts.size(),
                 (answer.isEmpty() || answer == QLatin1String("discard")) && !keys.contains("edit") ? 0 : 1);
        QCOMPARE(s.controller.profileList().selectedId(), loaded);
        QCOMPARE(kc::ui::testing::rowNames(s.sidebar()), rows);
        // The highlighted row is the one a screen reader reads as selected. Only a focused list has a
        // current row (the ring's), which the screen reader reads as focused.
        const QModelIndexList selected = view->selectionModel()->selectedIndexes();
        // Also holds after "leave" and after a deletion: the list is not left without a
        // highlighted row.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.front().data().toString(), cursor);
        const auto state = kc::ui::testing::rowAccessible(s.sidebar(), selected.front().row())->state();
        QVERIFY(state.selected);
        // The state is a bit field of an integer type, and QCOMPARE wants both sides of the same
        // type. After "leave" both are false.
        QCOMPARE(bool(state.focused), view->hasFocus());
        QCOMPARE(view->currentIndex().isValid(), view->hasFocus());
        if (view->hasFocus())
            QCOMPARE(view->currentIndex(), selected.front());
    }
};

// The list keys need a real window with focus, so the tests run in the application object that
// QTEST_MAIN sets up.
QTEST_MAIN(ProfileWorkflowsTest)
#include "profile_workflows_test.moc"
