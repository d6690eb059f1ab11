#pragma once

#include <QString>

namespace kc::ui {

// The wording about the loggers themselves: their names, the loggers this computer has written, and
// what the one plugged in holds. Part of the text catalog.
struct LoggerTexts {
    QString namedConnected; // %1: the logger's name; "Station 3 (Q-4800) connected"
    QString writtenTo;      // the success dialog's title for a named logger, %1: its name
    QString nameLogger;     // the device bar's button
    QString nameTitle;
    QString nameLead; // %1: the drive's volume serial number or UUID
    QString removeName;
    QString noIdentity; // why a drive cannot be named
    QString loggersTitle;
    QString loggersLead;
    QString loggersEmpty;
    QString unnamed;
    QString writes; // %1: how many
    QString pluggedIn;
    QString pluggedWaiting;
    QString pluggedTaken; // %1: INFO.TXT's time
    QString pluggedTakenUndated;
    QString loadFromLogger;
    QString nothingPending;
    QString compare;
    QString compareTitle;
    QString compareLead;
    QString compareSame;
    QString compareRow; // %1 key, %2 on the logger, %3 in the form
    QString emptyValue;
};

LoggerTexts buildLoggerTexts();

} // namespace kc::ui
