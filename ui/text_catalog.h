#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "ui/logger_texts.h"

namespace kc::ui {

enum class HostOs { Windows, MacOs, Other };

// All wording of the interface for one host system. Only `reveal` and `revealFailed` differ between hosts.
// The settings' own texts (labels, help, options) are the form's field dictionary; the model's messages come
// from the model.
struct TextCatalog {
    QString brand; // the maker's wordmark in the logo, and the logo's accessible name
    QString appTitle;
    QString howToApply;
    QString close;
    QString save;
    QString cancel;
    QString validationFailed;
    QString connected;
    QString waitingDevice;
    QString multipleDrives;
    QString notFound;
    QString write;
    QString writing;
    QString confirmWriteTitle;
    QString confirmWriteBody;
    QString successTitle;
    QString nextSteps;
    QString reveal;
    QStringList aboutApply;
    // The steps after a successful write, under `nextSteps`; the same on every host.
    QStringList writeNextSteps;

    // Loading a configuration file into a profile.

    // The form's help button and the speed-mask control.

    // Ejecting the drive, and what the drive tells of the hand-off to the device.
    QString eject;
    QString ejecting;
    QString ejectDevice; // the success dialog's eject
    QString safeToUnplug;
    QString configWaiting;
    QString settingsTaken;        // %1: INFO.TXT's modification time, local
    QString settingsTakenUndated; // when INFO.TXT's time is unknown
    QString showInfo;
    QString infoTitle;

    // Keyboard and screen-reader help.
    QString shortcutHint; // %1: the action, %2: its key combination
    QString unsavedMark;  // read after the highlighted profile's name while the form holds unsaved edits

    // Fleet mode: one configuration to several devices, one after another.
    QString fleetButton;
    QString fleetFormBlocked;
    // One drive's result, as the journal words it.
    QString resultWritten;
    QString resultWriteFailed;
    QString resultVerified;
    QString resultVerifyFailed;
    QString resultNotVerified;
    QString resultEjected;
    QString resultEjectFailed;
    // The journal of writes.
    QString journal;
    QString journalUnreadable; // %1: how many lines

    // Undo and redo of form edits, the questions' verb-named buttons, and why a button is disabled.
    QString undo;
    QString redo;
    QString writeVerb; // the write confirmation's button
    QString saveBuiltInReason;
    QString deleteBuiltInReason;
    QString fleetInvalidReason;
    QString fleetBusyReason;
    QString fleetArmedReason; // why Write and Eject wait while fleet mode runs

    // The window's title, the About dialog, a reveal that found no file manager, and the program's
    // command line.
    QString windowTitle;        // %1: the profile's display name, %2: appTitle
    QString windowTitleUnsaved; // the same while the form holds unsaved edits
    QString about;              // the how-to-apply dialog's button that opens About
    QString aboutTitle;
    QString aboutVersion; // %1: the version
    QString aboutLicence;
    QString aboutProfiles;        // %1: the folder
    QString aboutProfilesUnsaved; // before any profile was saved, the folder is not yet known
    QString aboutJournal;         // opens the journal of writes
    QString revealFailed;         // %1: the drive's path, %2: the system's reason
    QString commandLineVersion;   // %1: the version
    QString commandLineUnknown;   // %1: the argument
    QString commandLineHelp;
    LoggerTexts loggers;
};

// A moment (seconds since 1970) as the device state shows it: local date and time to the minute.
QString localTimeText(std::int64_t seconds);

TextCatalog buildCatalog(HostOs host);

} // namespace kc::ui
