#include "ui/text_catalog.h"

#include <QDateTime>

#include "backend/hand_off_texts.h"

namespace kc::ui {

namespace hand_off_text = kc::backend::hand_off_text;

namespace {

QString fromCommon(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

HostOs hostOsFromText(const QString& text) {
    if (text == QLatin1String("windows"))
        return HostOs::Windows;
    if (text == QLatin1String("macos"))
        return HostOs::MacOs;
    return HostOs::Other;
}

TextCatalog buildCatalog(HostOs host) {
    TextCatalog c;
    c.brand = QStringLiteral("Kalvorne");
    c.appTitle = QStringLiteral("Kalvorne Q-4800 Config Toolkit");
    c.howToApply = QStringLiteral("How to apply");
    c.close = QStringLiteral("Close");
    c.settings = QStringLiteral("Settings");
    c.record = QStringLiteral("Record");
    c.schedule = QStringLiteral("Schedule");
    c.profiles = QStringLiteral("Profiles");
    c.builtIn = QStringLiteral("Built-in");
    c.defaultProfile = QStringLiteral("Default");
    c.load = QStringLiteral("Load\u2026");
    c.save = QStringLiteral("Save");
    c.saveAs = QStringLiteral("Save As\u2026");
    c.deleteProfile = QStringLiteral("Delete");
    c.saveNamePrompt = QStringLiteral("Profile display name");
    c.cancel = QStringLiteral("Cancel");
    c.unsaved = QStringLiteral("You have unsaved changes. Save, discard, or cancel?");
    c.validationFailed = QStringLiteral("Fix the highlighted fields before writing.");
    c.moreWarnings = QStringLiteral("\u2026 and %1 more");
    c.connected = fromCommon(hand_off_text::kConnected);
    c.waitingDevice = fromCommon(hand_off_text::kWaitingDevice);
    c.multipleDrives = fromCommon(hand_off_text::kMultipleDrives);
    c.notFound = fromCommon(hand_off_text::kNotFound);
    c.write = QStringLiteral("Write CONFIG.TXT to Q-4800");
    c.writing = QStringLiteral("Writing\u2026");
    c.confirmWriteTitle = QStringLiteral("Write configuration to device?");
    c.confirmWriteBody = QStringLiteral(
        "This will write CONFIG.TXT to the root of Q-4800, replacing any existing CONFIG.TXT.");
    c.successTitle = QStringLiteral("Configuration written");
    c.nextSteps = QStringLiteral("Next steps (required order):");
    switch (host) {
    case HostOs::MacOs:
        c.reveal = QStringLiteral("Reveal in Finder");
        break;
    case HostOs::Windows:
        c.reveal = QStringLiteral("Reveal in File Explorer");
        break;
    case HostOs::Other:
        c.reveal = QStringLiteral("Reveal in file manager");
        break;
    }
    c.aboutApply = {
        QStringLiteral("Plug in Q-4800 so it mounts as a drive with volume label Q-4800."),
        QStringLiteral("Edit settings and click Write CONFIG.TXT to Q-4800."),
        QStringLiteral("Unplug USB (required)."),
        QStringLiteral("Long-press power. Blue LED \u00d73 = success; red = rejected."),
    };
    c.writeNextSteps = {
        QStringLiteral(
            "Unplug USB \u2014 do not power on while the drive is still connected to the computer."),
        QStringLiteral("Long-press the power button on the device."),
        QStringLiteral("Blue LED blinks 3\u00d7 = success; red = rejected."),
        QStringLiteral("On success the device deletes CONFIG.TXT and creates INFO.TXT."),
    };
    c.loadFileTitle = QStringLiteral("Load configuration file");
    c.configFileFilter = QStringLiteral("Config");
    c.importedProfile = QStringLiteral("Imported");
    c.deleteQuestion = QStringLiteral("Delete profile \u201c%1\u201d? This cannot be undone.");
    c.initialProfileName = QStringLiteral("My profile");
    c.helpButton = QStringLiteral("?");
    c.helpFor = QStringLiteral("Help for %1");
    c.speedMaskMode = QStringLiteral("Speed mask mode");
    c.speedMaskOff = QStringLiteral("Off (OFF)");
    c.speedMaskOn = QStringLiteral("On \u2014 set threshold");
    c.speedMaskValue = QStringLiteral("Speed mask value");
    c.speedMaskUnit = QStringLiteral("Speed mask unit");
    c.eject = QStringLiteral("Eject");
    c.ejecting = QStringLiteral("Ejecting\u2026");
    c.ejectDevice = QStringLiteral("Eject Q-4800");
    c.safeToUnplug =
        QStringLiteral("Safe to unplug Q-4800 \u2014 then long-press power to apply the settings.");
    c.configWaiting =
        QStringLiteral("CONFIG.TXT is waiting on Q-4800 \u2014 unplug and long-press power to apply");
    c.settingsTaken = QStringLiteral("Q-4800 took the settings (INFO.TXT from %1)");
    c.settingsTakenUndated = QStringLiteral("Q-4800 took the settings (INFO.TXT)");
    c.showInfo = QStringLiteral("Show INFO.TXT");
    c.infoTitle = QStringLiteral("INFO.TXT on Q-4800");
    c.shortcutHint = QStringLiteral("%1 (%2)");
    c.unsavedMark = QStringLiteral("unsaved changes");

    c.fleetButton = QStringLiteral("Write to several devices\u2026");
    c.fleetTitle = QStringLiteral("Write to several devices");
    c.fleetLead = QStringLiteral(
        "Each Q-4800 you plug in gets this configuration: CONFIG.TXT is written, read back and the drive "
        "ejected. One device at a time: unplug each one once it is ejected, then plug in the next.");
    c.fleetCount = QStringLiteral("Number of devices");
    c.fleetStart = QStringLiteral("Start");
    c.fleetProgress = QStringLiteral("Writing to several devices: %1 of %2 done");
    c.fleetWaiting = QStringLiteral("Plug in the next Q-4800.");
    c.fleetWriting = QStringLiteral("Writing to %1, reading it back and ejecting it\u2026");
    c.fleetUnplug = QStringLiteral("Unplug the Q-4800, then plug in the next.");
    c.fleetLastDrive = QStringLiteral("Last device (%1): %2");
    c.fleetStop = QStringLiteral("Stop");
    c.fleetStopping = QStringLiteral("Stopping after this device\u2026");
    c.fleetFinished = QStringLiteral("Done: %1 of %2 devices written.");
    c.fleetStopped = QStringLiteral("Stopped: %1 of %2 devices written.");
    c.fleetFailed = QStringLiteral("Stopped after a failure: %1 of %2 devices written.");
    c.fleetFormBlocked = QStringLiteral("The settings cannot be changed while writing to several devices.");
    c.resultWritten = QStringLiteral("written");
    c.resultWriteFailed = QStringLiteral("not written");
    c.resultVerified = QStringLiteral("read back");
    c.resultVerifyFailed = QStringLiteral("read back wrong");
    c.resultNotVerified = QStringLiteral("not read back");
    c.resultEjected = QStringLiteral("ejected");
    c.resultEjectFailed = QStringLiteral("not ejected");
    c.journal = QStringLiteral("Journal");
    c.journalTitle = QStringLiteral("Journal of writes");
    c.journalLead = QStringLiteral("The last writes, from this window and from kalvorne-cli:");
    c.journalEmpty = QStringLiteral("No writes yet.");
    c.journalUnreadable = QStringLiteral("%1 line(s) of the journal hold no entry.");
    c.undo = QStringLiteral("Undo");
    c.redo = QStringLiteral("Redo");
    c.discard = QStringLiteral("Discard");
    c.writeVerb = QStringLiteral("Write");
    c.replace = QStringLiteral("Replace");
    c.replaceQuestion = QStringLiteral("A profile named \u201c%1\u201d already exists. Replace it?");
    c.saveBuiltInReason =
        QStringLiteral("The built-in profile cannot be changed; use Save As\u2026 instead.");
    c.deleteBuiltInReason = QStringLiteral("The built-in profile cannot be deleted.");
    c.fleetInvalidReason = QStringLiteral("Fix the highlighted fields first.");
    c.fleetBusyReason = QStringLiteral("Wait until the device is written or ejected.");
    c.windowTitle = QStringLiteral("%1 \u2014 %2");
    c.windowTitleUnsaved = QStringLiteral("%1 \u2022 \u2014 %2");
    c.about = QStringLiteral("About");
    c.aboutTitle = QStringLiteral("About Kalvorne Q-4800 Config Toolkit");
    c.aboutVersion = QStringLiteral("Version %1");
    c.aboutLicence = QStringLiteral("Copyright \u00a9 Kalvorne. All rights reserved.");
    c.aboutProfiles = QStringLiteral("Your profiles are kept in %1");
    c.aboutProfilesUnsaved = QStringLiteral(
        "Your profiles are kept in the folder KalvorneConfig in your user's data folder; it shows here once "
        "a profile is saved.");
    c.aboutJournal = QStringLiteral("Show the journal of writes");
    switch (host) {
    case HostOs::MacOs:
        c.revealFailed = QStringLiteral("The Finder could not show %1. Open it yourself. (%2)");
        break;
    case HostOs::Windows:
        c.revealFailed = QStringLiteral("File Explorer could not show %1. Open it yourself. (%2)");
        break;
    case HostOs::Other:
        c.revealFailed = QStringLiteral(
            "No file manager could show %1 \u2014 none seems to be installed. Open it yourself. (%2)");
        break;
    }
    c.commandLineVersion = QStringLiteral("kalvorne-config %1");
    c.commandLineUnknown = QStringLiteral("Unknown option %1. Try 'kalvorne-config --help'.");
    c.commandLineHelp = QStringLiteral(
        "Usage: kalvorne-config [--help | --version]\n"
        "\n"
        "Opens the Kalvorne Q-4800 Config Toolkit window: edit the settings of a Q-4800 GNSS track logger,\n"
        "keep them as profiles and write them to the device.\n"
        "\n"
        "Options:\n"
        "  --help, -h    This text.\n"
        "  --version     The program's name and version.\n"
        "\n"
        "In the window, F1 shows how to apply the settings; its About tells where the profiles are kept.\n"
        "To write to many loggers from a terminal, see 'kalvorne-cli --help'.\n"
        "\n"
        "Exit status:\n"
        "  0    the window was closed, or the text asked for was printed\n"
        "  1    the window could not be opened\n"
        "  2    the command line is not understood\n");
    return c;
}

QString localTimeText(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace kc::ui
