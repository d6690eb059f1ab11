#pragma once

#include <QString>
#include <QStringList>

namespace kc::ui {

enum class HostOs { Windows, MacOs, Other };

// "windows", "macos" or "other"; anything else reads as Other.
HostOs hostOsFromText(const QString& text);

// All wording of the interface for one host system. Only `reveal` differs between hosts.
struct TextCatalog {
    QString appTitle;
    QString howToApply;
    QString close;
    QString settings;
    QString record;
    QString schedule;
    QString profiles;
    QString builtIn;
    QString defaultProfile;
    QString load;
    QString save;
    QString saveAs;
    QString deleteProfile; // catalog key "delete"
    QString saveNamePrompt;
    QString cancel;
    QString unsaved;
    QString validationFailed;
    QString moreWarnings; // follows the warnings shown, %1 the number left out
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
};

TextCatalog buildCatalog(HostOs host);

} // namespace kc::ui
