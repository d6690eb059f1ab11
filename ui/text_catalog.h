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

    // Fleet mode: one configuration to several devices, one after another.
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
    QString journalUnreadable; // %1: how many lines

    // Undo and redo of form edits, the questions' verb-named buttons, and why a button is disabled.
    QString writeVerb; // the write confirmation's button
    QString fleetInvalidReason;
    QString fleetBusyReason;
    QString fleetArmedReason; // why Write and Eject wait while fleet mode runs

    // The window's title, the About dialog, a reveal that found no file manager, and the program's
    // command line.
    QString about;        // the how-to-apply dialog's button that opens About
    QString revealFailed; // %1: the drive's path, %2: the system's reason
    LoggerTexts loggers;
};

// A moment (seconds since 1970) as the device state shows it: local date and time to the minute.
QString localTimeText(std::int64_t seconds);

TextCatalog buildCatalog(HostOs host);

} // namespace kc::ui
