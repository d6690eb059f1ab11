/*
 * Chooses the wording for the host's file manager, with a neutral text for other systems.
 */
#include "ui/device/host_os.h"

#include <QCoreApplication>

namespace kc::ui {

namespace {

// Gives the free functions below a tr() whose translation context is HostOs.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(HostOs)
};

} // namespace

QString revealText(HostOs host) {
    switch (host) {
    case HostOs::MacOs:
        return Words::tr("Reveal in Finder");
    case HostOs::Windows:
        return Words::tr("Reveal in File Explorer");
    case HostOs::Other:
        break;
    }
    return Words::tr("Reveal in file manager");
}

// The placeholders %1 and %2 are left in the result for the caller to fill with arg().
QString revealFailedText(HostOs host) {
    switch (host) {
    case HostOs::MacOs:
        return Words::tr("The Finder could not show %1. Open it yourself. (%2)");
    case HostOs::Windows:
        return Words::tr("File Explorer could not show %1. Open it yourself. (%2)");
    case HostOs::Other:
        break;
    }
    return Words::tr(
        "No file manager could show %1 \u2014 none seems to be installed. Open it yourself. (%2)");
}

} // namespace kc::ui
