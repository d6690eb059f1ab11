/*
 * Fills one struct with the interface's wording for a given host system and formats timestamps for
 * display. The window's own texts are looked up in one translation context, those shared with the
 * command-line program in another. The translated strings are stored, not looked up again when
 * shown, so installTranslations has to run before buildCatalog: a catalog built earlier keeps its
 * English texts, and a change of language needs a new catalog.
 */
#include "ui/text_catalog.h"

#include <QCoreApplication>
#include <QDateTime>

#include "backend/hand_off_texts.h"

namespace kc::ui {

namespace hand_off_text = kc::backend::hand_off_text;

namespace {

// The catalog's own texts, in the language of the installed translation (English without one).
struct Words {
    // Gives the struct a static tr() that looks texts up under the context "TextCatalog". The
    // translations are filed under that name, so changing it here alone would turn these texts
    // back to English.
    Q_DECLARE_TR_FUNCTIONS(TextCatalog)
};

// A text shared with kalvorne-cli, in the same language.
QString fromCommon(std::string_view text) {
    // translate() needs a terminating zero, which a string_view does not promise, hence the copy.
    // The temporary string lives until the call has returned.
    return QCoreApplication::translate("HandOff", std::string(text).c_str());
}

} // namespace

TextCatalog buildCatalog(HostOs host) {
    TextCatalog c;
    c.howToApply = Words::tr("How to apply");
    c.close = Words::tr("Close");
    c.save = Words::tr("Save");
    c.cancel = Words::tr("Cancel");
    c.validationFailed = Words::tr("Fix the highlighted fields before writing.");
    c.connected = fromCommon(hand_off_text::kConnected);
    c.waitingDevice = fromCommon(hand_off_text::kWaitingDevice);
    c.multipleDrives = fromCommon(hand_off_text::kMultipleDrives);
    c.notFound = fromCommon(hand_off_text::kNotFound);
    c.write = Words::tr("Write CONFIG.TXT to Q-4800");
    c.writing = Words::tr("Writing\u2026");
    c.confirmWriteTitle = Words::tr("Write configuration to device?");
    c.confirmWriteBody =
        Words::tr("This will write CONFIG.TXT to the root of Q-4800, replacing any existing CONFIG.TXT.");
    c.successTitle = Words::tr("Configuration written");
    c.nextSteps = Words::tr("Next steps (required order):");
    // There is no default branch, so compilers can warn when a new HostOs value has no case;
    // without one, `reveal` would stay empty.
    switch (host) {
    case HostOs::MacOs:
        c.reveal = Words::tr("Reveal in Finder");
        break;
    case HostOs::Windows:
        c.reveal = Words::tr("Reveal in File Explorer");
        break;
    case HostOs::Other:
        c.reveal = Words::tr("Reveal in file manager");
        break;
    }
    // The last entry is two adjacent literals that join before tr() sees them: its translation key
    // is the whole sentence, with "×3 = success" in it.
    c.aboutApply = {
        Words::tr("Plug in Q-4800 so it mounts as a drive with volume label Q-4800."),
        Words::tr("Edit settings and click Write CONFIG.TXT to Q-4800."),
        Words::tr("Unplug USB (required)."),
        Words::tr("Long-press power. Blue LED \u00d7"
                  "3 = success; red = rejected."),
    };
    // The order of the list is the order of the steps, which the `nextSteps` heading calls
    // required: unplugging comes before the power button.
    c.writeNextSteps = {
        Words::tr("Unplug USB \u2014 do not power on while the drive is still connected to the computer."),
        Words::tr("Long-press the power button on the device."),
        Words::tr("Blue LED blinks 3\u00d7 = success; red = rejected."),
        Words::tr("On success the device deletes CONFIG.TXT and creates INFO.TXT."),
    };
    c.eject = Words::tr("Eject");
    c.ejecting = Words::tr("Ejecting\u2026");
    c.ejectDevice = Words::tr("Eject Q-4800");
    c.safeToUnplug = Words::tr("Safe to unplug Q-4800 \u2014 then long-press power to apply the settings.");
    c.configWaiting =
        Words::tr("CONFIG.TXT is waiting on Q-4800 \u2014 unplug and long-press power to apply");
    // The %1 stays in the stored text until a time is put in, so a translation has to keep the
    // marker.
    c.settingsTaken = Words::tr("Q-4800 took the settings (INFO.TXT from %1)");
    c.settingsTakenUndated = Words::tr("Q-4800 took the settings (INFO.TXT)");
    c.showInfo = Words::tr("Show INFO.TXT");
    c.infoTitle = Words::tr("INFO.TXT on Q-4800");

    c.fleetFormBlocked = Words::tr("The settings cannot be changed while writing to several devices.");
    c.resultWritten = Words::tr("written");
    c.resultWriteFailed = Words::tr("not written");
    c.resultVerified = Words::tr("read back");
    c.resultVerifyFailed = Words::tr("read back wrong");
    c.resultNotVerified = Words::tr("not read back");
    c.resultEjected = Words::tr("ejected");
    c.resultEjectFailed = Words::tr("not ejected");
    // tr() gets no count here, so no plural form is chosen: "line(s)" has to serve for 1 as well
    // as for 5.
    c.journalUnreadable = Words::tr("%1 line(s) of the journal hold no entry.");
    c.writeVerb = Words::tr("Write");
    c.fleetInvalidReason = Words::tr("Fix the highlighted fields first.");
    c.fleetBusyReason = Words::tr("Wait until the device is written or ejected.");
    c.fleetArmedReason = Words::tr("Stop writing to several devices first.");
    c.about = Words::tr("About");
    c.loggers = buildLoggerTexts();
    // Both markers are still open in the stored text. Filling them with one arg(path, reason) call
    // keeps a "%2" inside a path from being taken for the second marker.
    switch (host) {
    case HostOs::MacOs:
        c.revealFailed = Words::tr("The Finder could not show %1. Open it yourself. (%2)");
        break;
    case HostOs::Windows:
        c.revealFailed = Words::tr("File Explorer could not show %1. Open it yourself. (%2)");
        break;
    case HostOs::Other:
        c.revealFailed = Words::tr(
            "No file manager could show %1 \u2014 none seems to be installed. Open it yourself. (%2)");
        break;
    }
    return c;
}

// The pattern is fixed, whatever the locale's own date format. Seconds are cut off, not rounded:
// in a UTC time zone, 119 gives "1970-01-01 00:01".
QString localTimeText(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace kc::ui
