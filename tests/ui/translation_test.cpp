/*
 * Checks that the program's texts appear in German and French and fit the widgets that show them.
 * German is installed once for the whole run, with a recording translator in front that notes each
 * text looked up; those notes are then compared with both compiled translations. Table-driven
 * tests cover language choice, recorded English messages and failures that carry a code. The
 * remaining tests drive a whole window through a fixture, answer its bridge requests by hand and
 * measure the visible widgets.
 */
#include <memory>
#include <set>
#include <utility>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include "backend/hand_off_texts.h"
#include "device/device_texts.h"
#include "model/device_module.h"
#include "tests/support/window_fixture.h"
#include "tests/support/write_answers.h"
#include "ui/bridge/worker_bridge_client.h"
#include "ui/device/device_session.h"
#include "ui/device/host_os.h"
#include "ui/device/info_dialogs.h"
#include "ui/fleet/fleet_dialog.h"
#include "ui/fleet/fleet_panel.h"
#include "ui/form/field_dictionary.h"
#include "ui/overlay_dialog.h"
#include "ui/shell/dialog_host.h"
#include "ui/shell/main_controller.h"
#include "ui/shell/top_bar.h"
#include "ui/translation.h"

using kc::ui::testing::volumeNone;
using kc::ui::testing::volumeOne;

namespace {

// Notes every text the window looks up, and leaves the answer to the translations installed before it.
class RecordingTranslator : public QTranslator {
public:
    // Pairs of context and source text. The set keeps a text looked up many times once, but the
    // same words in two contexts twice, as each context needs its own translation.
    std::set<std::pair<QString, QString>> looked;

    // Qt declares this method const, so noting the text needs the cast; the recorder itself is not
    // a const object, which keeps the write defined.
    QString translate(const char* context, const char* source, const char*, int) const override {
        const_cast<RecordingTranslator*>(this)->looked.emplace(QString::fromUtf8(context),
                                                               QString::fromUtf8(source));
        // A null string makes Qt ask the next translator, so recording does not change what the
        // window shows.
        return {};
    }
    // Nothing is loaded here, so the base class would call itself empty, and installTranslator()
    // returns false for an empty translator.
    bool isEmpty() const override { return false; }
};

// The visible texts of `root` that do not fit the room they were given: a button or a one-line label
// narrower than its text, a wrapping label lower than its lines.
QStringList clippedTexts(QWidget* root) {
    // Layouts first take the texts' new sizes.
    QTest::qWait(20);
    QStringList clipped;
    // Gives a line such as: writeButton “Schreiben”: 80×24, needs 95×24.
    const auto describe = [](QWidget* widget, const QString& text, QSize has, QSize needs) {
        return QStringLiteral("%1 \u201c%2\u201d: %3\u00d7%4, needs %5\u00d7%6")
            .arg(widget->objectName(), text)
            .arg(has.width())
            .arg(has.height())
            .arg(needs.width())
            .arg(needs.height());
    };
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // Visibility is taken relative to the root, so labels on hidden pages are left out. Labels
        // without text or with a picture have no words to clip.
        if (!label->isVisibleTo(root) || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        // The size hint of a wrapping label is only a preferred shape, so its height is asked for
        // at the width it really has. Text that wraps to 48 px at that width is reported if the
        // label is 32 px high.
        const QSize needs =
            label->wordWrap() ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                              : label->sizeHint();
        if (label->width() < needs.width() || label->height() < needs.height())
            clipped << describe(label, label->text(), label->size(), needs);
    }
    // Only the width is compared for buttons, since their text does not wrap.
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(root) && !button->text().isEmpty() &&
            button->width() < button->sizeHint().width())
            clipped << describe(button, button->text(), button->size(), button->sizeHint());
    }
    // A combo box is held to its minimum size hint, not to the larger size it would prefer.
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        if (combo->isVisibleTo(root) && combo->width() < combo->minimumSizeHint().width())
            clipped << describe(combo, combo->currentText(), combo->size(), combo->minimumSizeHint());
    }
    // An empty list means everything fits; callers join the entries into the failure message, so
    // one run names each clipped widget.
    return clipped;
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void chosenLanguage_takesTheFirstLanguageSpoken_data();
    void chosenLanguage_takesTheFirstLanguageSpoken();
    void everyTextLookedUp_hasGermanAndFrench();
    void modelMessages_showInGermanWithTheirValues_data();
    void modelMessages_showInGermanWithTheirValues();
    void failures_showFromTheirCode_data();
    void failures_showFromTheirCode();
    void window_isGermanAndNothingClipped_data();
    void window_isGermanAndNothingClipped();
    void successDialogAndFleetMode_areGermanAndNothingClipped();
    void qtsOwnTexts_areGermanWhereInstalled();

private:
    // Stays installed from initTestCase() to the end of the run, so it also holds texts looked up
    // by tests that ran earlier.
    RecordingTranslator recorder_;
};

// Runs once before the other tests. The order of the two installations matters: with the recorder
// first, German would answer before it and the recorder would miss the texts that have a German
// translation.
void TranslationTest::initTestCase() {
    // The test runs under LANG=de_DE.UTF-8, as a German desktop starts the program.
    QCOMPARE(kc::ui::installTranslations(*QCoreApplication::instance()), QStringLiteral("de"));
    // Consulted first, as the last one installed: sees every text the window looks up.
    QCoreApplication::installTranslator(&recorder_);
}

// An empty result stands for the English source texts. English ends the search, so en-GB before
// de-DE gives no translation, whereas a language the program does not speak is skipped: es-ES,
// fr-FR, de gives fr.
void TranslationTest::chosenLanguage_takesTheFirstLanguageSpoken_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("German") << QStringList{"de-DE"} << "de";
    QTest::newRow("Swiss French") << QStringList{"fr-CH", "de"} << "fr";
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "";
    QTest::newRow("unspoken passed over") << QStringList{"es-ES", "fr-FR", "de"} << "fr";
    QTest::newRow("nothing spoken") << QStringList{"es-ES", "it"} << "";
    QTest::newRow("no language") << QStringList{} << "";
}

void TranslationTest::chosenLanguage_takesTheFirstLanguageSpoken() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chosen);
    QCOMPARE(kc::ui::chosenLanguage(uiLanguages), chosen);
}

// Works in two steps: first run the code that words texts, for the sake of the lookups alone, then
// check each recorded pair against both languages.
void TranslationTest::everyTextLookedUp_hasGermanAndFrench() {
    // The file manager of every host, and the whole field dictionary, as the window builds them.
    for (const auto host : {kc::ui::HostOs::Windows, kc::ui::HostOs::MacOs, kc::ui::HostOs::Other}) {
        kc::ui::revealText(host);
        kc::ui::revealFailedText(host);
    }
    // Counts through the keys by number, which relies on the ConfigKey values running from 0
    // without gaps.
    for (std::size_t key = 0; key < kc::model::kConfigKeyCount; ++key)
        kc::ui::fieldInfo(static_cast<kc::model::ConfigKey>(key));
    kc::ui::sectionIntros();
    kc::ui::loggingModeGroups();
    // The window and each of its in-window dialogs, which word their texts where they show them.
    {
        // The block ends the fixture's life before the recorded texts are examined.
        kc::ui::testing::WindowFixture fixture;
        QVERIFY(fixture.start());
        kc::ui::DialogState& dialogs = fixture.window->controller().dialogs();
        for (const auto dialog :
             {kc::ui::Dialog::WriteSuccess, kc::ui::Dialog::HowToApply, kc::ui::Dialog::InfoText,
              kc::ui::Dialog::Fleet, kc::ui::Dialog::Journal, kc::ui::Dialog::SaveAs, kc::ui::Dialog::About,
              kc::ui::Dialog::LoggerName, kc::ui::Dialog::Loggers, kc::ui::Dialog::Compare}) {
            dialogs.open(dialog);
            dialogs.close(dialog);
        }
    }
    // Without this floor, a recorder that noted nothing would leave the list of untranslated texts
    // empty and the test would pass.
    QVERIFY(recorder_.looked.size() > 150);

    // Looked up in the compiled translations directly: a text the code spells otherwise than its
    // translation source (an escape read another way) has none.
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("fr")}) {
        QTranslator translations;
        QVERIFY(translations.load(QStringLiteral(":/i18n/kalvorne_%1.qm").arg(language)));
        QStringList untranslated;
        for (const auto& [context, source] : recorder_.looked) {
            // Qt's own texts (its classes' contexts) are Qt's translations' business.
            if (context.startsWith(u'Q'))
                continue;
            // The translator is asked directly, without the application's chain, so a missing
            // French text cannot be covered by the German one. It returns an empty string for a
            // pair it does not hold.
            if (translations.translate(context.toUtf8().constData(), source.toUtf8().constData()).isEmpty())
                untranslated << context + QStringLiteral(": ") + source;
        }
        // Fails once per language with the full list of gaps; a gap in German ends the test before
        // French is tried.
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(language + QStringLiteral(": ") + untranslated.join(u'\n')));
    }
}

// Where it can, the table takes the English from the code that produces it, so rewording a message
// without its translation fails here.
void TranslationTest::modelMessages_showInGermanWithTheirValues_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    const auto& module = kc::model::getDeviceModule();
    // The warnings of reading a file, with the line and the key they name.
    const auto parsed = module.parse("junk\nColour=red\nSchedule=ON\nMotionDetectionMode=H\n");
    // Four lines give three warnings: junk has no equals sign, Colour is no known key, and
    // Schedule=ON conflicts with the motion detection mode. The count is checked first because the
    // rows below index the list.
    QCOMPARE(parsed.warnings.size(), 3u);
    QTest::newRow("ignored line") << QString::fromStdString(parsed.warnings[0]) << "Zeile übergangen: junk";
    QTest::newRow("unknown key") << QString::fromStdString(parsed.warnings[1])
                                 << "Unbekannter Schlüssel: Colour";
    QTest::newRow("schedule priority")
        << QString::fromStdString(parsed.warnings[2])
        << "Die Bewegungserkennung wurde abgeschaltet, weil das zeitgesteuerte Einschalten Vorrang hat "
           "(Schedule=ON).";
    // A validation message and a reason a field is off, as the model words them.
    kc::model::ConfigModel model = module.getDefaultModel();
    // 25:00 lies outside 00:00–23:59, and the schedule is switched on so that the wake time is in
    // use when it is validated.
    model.set(kc::model::ConfigKey::Wake, "25:00");
    model.set(kc::model::ConfigKey::Schedule, "ON");
    const auto issues = module.validate(model);
    QVERIFY(!issues.empty());
    QTest::newRow("validation") << QString::fromStdString(issues.front().message)
                                << "Die Weckzeit muss HH:MM lauten (00:00–23:59).";
    // With the schedule off, the wake time is disabled, so the model has a reason to give and the
    // result can be dereferenced.
    model.set(kc::model::ConfigKey::Schedule, "OFF");
    QTest::newRow("disabled field")
        << QString::fromStdString(*module.fieldDisabledReason(model, kc::model::ConfigKey::Wake))
        << "Schalten Sie das zeitgesteuerte Einschalten ein, um Weckzeit und Dauer festzulegen.";
    // What the hand-off says, and the journal's failure with the system's own message kept as it is.
    QTest::newRow("read-back") << QString::fromUtf8(kc::backend::hand_off_text::kReadBackGone.english)
                               << "Das Laufwerk war weg, bevor CONFIG.TXT zurückgelesen werden konnte.";
    // Only the words before the colon are translated; what follows is a value and is carried over
    // unchanged.
    QTest::newRow("journal failure")
        << QStringLiteral("The journal could not record this write: No space left on device")
        << "Das Protokoll konnte diesen Schreibvorgang nicht festhalten: No space left on device";
    // A text that matches no known message comes back as it went in.
    QTest::newRow("system message") << "Permission denied"
                                    << "Permission denied";
    // The device's failures, inside which a reason of their own or of the system stays in its place.
    QTest::newRow("device: unmounted")
        << "Q-4800 was unmounted before the write was finished. Plug it in again and write once more."
        << "Q-4800 wurde ausgehängt, bevor das Schreiben fertig war. Schließen Sie es wieder an und "
           "schreiben "
           "Sie noch einmal.";
    QTest::newRow("device: read back, with its detail")
        << "CONFIG.TXT on Q-4800 does not read back as written (first difference at byte 3 of the 120 "
           "written). Write it again; if this repeats, the drive may be full or failing."
        << "CONFIG.TXT auf Q-4800 liest sich nicht so zurück, wie sie geschrieben wurde (erster Unterschied "
           "bei Byte 3 von 120 geschriebenen). Schreiben Sie sie erneut; geschieht das wieder, ist das "
           "Laufwerk vielleicht voll oder defekt.";
    QTest::newRow("device: eject, the tool's own reason")
        << "Could not eject Q-4800 automatically (Error unmounting /dev/sdb1: target is busy). Use Safely "
           "Remove Hardware in the system tray, then unplug the device."
        << "Q-4800 konnte nicht automatisch ausgeworfen werden (Error unmounting /dev/sdb1: target is busy). "
           "Verwenden Sie „Hardware sicher entfernen“ im Infobereich und ziehen Sie dann das Gerät ab.";
    QTest::newRow("device: path") << "No drive is mounted at /media/u/Q-4800 any more."
                                  << "Unter /media/u/Q-4800 ist kein Laufwerk mehr eingehängt.";
}

// Only the finished English sentence is passed in, so the known message and the values inside it
// have to be recovered from its wording.
void TranslationTest::modelMessages_showInGermanWithTheirValues() {
    QFETCH(QString, english);
    QFETCH(QString, german);
    QCOMPARE(kc::ui::shownRecordedText(english), german);
}

// These failures carry a code and its values besides the English message, so they need no matching
// of wording.
void TranslationTest::failures_showFromTheirCode_data() {
    namespace t = kc::device::text;
    using kc::platform::CommandError;
    using kc::platform::errorOf;
    QTest::addColumn<CommandError>("error");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("french");
    // The inner error is one of the outer error's values and is translated too: 3 and 120 end up
    // in the German and French words for the first difference.
    QTest::newRow("a reason of its own")
        << errorOf(t::kReadBackDiffers, {"Q-4800", errorOf(t::kFirstDifference, {"3", "120"})})
        << "CONFIG.TXT auf Q-4800 liest sich nicht so zurück, wie sie geschrieben wurde (erster Unterschied "
           "bei Byte 3 von 120 geschriebenen). Schreiben Sie sie erneut; geschieht das wieder, ist das "
           "Laufwerk vielleicht voll oder defekt."
        << "Le CONFIG.TXT de Q-4800 ne se relit pas tel qu’il a été écrit (première différence à l’octet 3 "
           "sur 120 écrits). Écrivez-le de nouveau\u00a0; si cela se répète, le lecteur est peut-être plein "
           "ou défaillant.";
    // The value looks like the parser's warning about an ignored line, yet has to stay as it is:
    // values given as plain text are inserted, not translated.
    QTest::newRow("a value that reads like another text")
        << errorOf(t::kNotMounted, {"Ignored line: 3"}) << "Ignored line: 3 ist derzeit nicht eingehängt."
        << "Ignored line: 3 n’est pas monté actuellement.";
    // Built from the message alone, the error has no code, so it stays English in both languages
    // although its wording is known.
    QTest::newRow("the same English without its code")
        << CommandError{errorOf(t::kNotMounted, {"Q-4800"}).message} << "Q-4800 is not currently mounted."
        << "Q-4800 is not currently mounted.";
    QTest::newRow("the system's own message")
        << CommandError{"Permission denied (os error 13)"} << "Permission denied (os error 13)"
        << "Permission denied (os error 13)";
}

// As the window's bridge client gives a command's failure to the screen that asked, in German and, with
// the French translations consulted first, in French.
void TranslationTest::failures_showFromTheirCode() {
    QFETCH(kc::platform::CommandError, error);
    QFETCH(QString, german);
    QFETCH(QString, french);
    // Every command fails with the row's error, whichever command the client sends.
    kc::ui::WorkerBridgeClient client(
        [&](std::string_view, const nlohmann::json&) -> kc::backend::CommandResult {
            return std::unexpected(error);
        });
    // Asks for a path to be revealed and returns the failure text the caller receives. The answer
    // may arrive later, so events are processed until it does; a timeout or a success returns a
    // text that no row expects.
    const auto shown = [&client] {
        QObject context;
        std::optional<kc::ui::Answer<kc::ui::Done>> got;
        client.revealPath(QStringLiteral("E:\\"), &context,
                          [&](const kc::ui::Answer<kc::ui::Done>& answer) { got = answer; });
        if (!QTest::qWaitFor([&] { return got.has_value(); }) || got->has_value())
            return QStringLiteral("(no failure)");
        return got->error();
    };
    QCOMPARE(shown(), german);
    QTranslator frenchTexts;
    QVERIFY(frenchTexts.load(QStringLiteral(":/i18n/kalvorne_fr.qm")));
    // Installed last, so consulted first. The same client is asked again, which shows that the
    // language is settled when a failure is delivered, not when the client is built.
    QCoreApplication::installTranslator(&frenchTexts);
    // Kept in a variable so that the French texts are removed before the comparison, which returns
    // from the function on a mismatch.
    const QString inFrench = shown();
    QCoreApplication::removeTranslator(&frenchTexts);
    QCOMPARE(inFrench, french);
}

void TranslationTest::window_isGermanAndNothingClipped_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("first size") << QSize(960, 680);
    QTest::newRow("minimum size") << QSize(840, 560);
}

void TranslationTest::window_isGermanAndNothingClipped() {
    QFETCH(QSize, size);
    kc::ui::testing::WindowFixture fixture;
    QVERIFY(fixture.start());
    fixture.window->resize(size);
    // Qt does not shrink a window below its minimum size, so without this check the smaller row
    // could quietly measure a larger window.
    QVERIFY(fixture.window->size() == size);
    // The poll sends the request that the next line answers with no volume; that answer leads to
    // the waiting text checked below.
    fixture.window->controller().device().poll();
    QVERIFY(fixture.bridge->answerValue(QStringLiteral("find_device_volume"), volumeNone()));
    QTest::qWait(0);

    QCOMPARE(fixture.window->findChild<QPushButton*>(QStringLiteral("writeButton"))->text(),
             QStringLiteral("CONFIG.TXT auf Q-4800 schreiben"));
    QCOMPARE(fixture.window->topBar()->fleetButton()->text(),
             QStringLiteral("Auf mehrere Geräte schreiben…"));
    QCOMPARE(fixture.window->findChild<QLabel*>(QStringLiteral("deviceStatusLabel"))->text(),
             QStringLiteral("Warte auf Q-4800… Schließen Sie das Gerät per USB an. Die Laufwerksbezeichnung "
                            "muss Q-4800 lauten."));
    const QStringList clipped = clippedTexts(fixture.window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
}

// Follows one session: a device is found, a write is confirmed and succeeds, its dialog is closed,
// then writing to several devices is started. Each stage is measured while it is on screen, as
// hidden widgets are not looked at.
void TranslationTest::successDialogAndFleetMode_areGermanAndNothingClipped() {
    kc::ui::testing::WindowFixture fixture;
    QVERIFY(fixture.start());
    fixture.window->controller().device().poll();
    QVERIFY(fixture.bridge->answerValue(QStringLiteral("find_device_volume"), volumeOne()));
    // Has to be set before the click, which leads to the question this answers.
    fixture.dialogs->setNextConfirm(true);
    fixture.window->findChild<QPushButton*>(QStringLiteral("writeButton"))->click();
    QVERIFY(kc::ui::testing::answerWriteTaken(*fixture.bridge));
    auto* success = fixture.window->deviceUi().successDialog();
    QVERIFY(success->isVisible());
    QCOMPARE(success->titleLabel()->text(), QStringLiteral("Konfiguration geschrieben"));
    QStringList clipped = clippedTexts(success);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    fixture.window->findChild<QPushButton*>(QStringLiteral("successCloseButton"))->click();

    fixture.window->topBar()->fleetButton()->click();
    auto* fleet = fixture.window->fleetUi().dialog();
    QVERIFY(fleet->isOpen());
    QCOMPARE(fleet->startButton()->text(), QStringLiteral("Starten"));
    clipped = clippedTexts(fleet);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    // The count chosen here returns in the progress text as 0 von 2.
    fleet->countBox()->setValue(2);
    fleet->startButton()->click();
    auto* panel = fixture.window->fleetPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->progressLabel()->text(), QStringLiteral("Schreiben auf mehrere Geräte: 0 von 2 fertig"));
    clipped = clippedTexts(fixture.window.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
}

void TranslationTest::qtsOwnTexts_areGermanWhereInstalled() {
    // The text boxes' menu (Undo, Cut, Copy, Paste…) is Qt's own; its translations come with Qt.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        QSKIP("Qt's German translations are not installed here (qt6-translations-l10n)");
    QLineEdit edit;
    edit.setText(QStringLiteral("Club"));
    // Qt hands ownership of this menu to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // Strips the mnemonic mark and the shortcut after the tab, so an entry like
    // "&Kopieren\tCtrl+C" is compared as "Kopieren". The text is a copy, so the menu keeps its
    // own.
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    // Looks for a whole entry, not a part of one; on failure the message lists the entries found.
    QVERIFY2(texts.contains(QStringLiteral("Rückgängig")), qPrintable(texts.join(QStringLiteral(", "))));
    QVERIFY2(texts.contains(QStringLiteral("Kopieren")), qPrintable(texts.join(QStringLiteral(", "))));
}

// Creates a full QApplication, which the widgets in these tests need.
QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
