#pragma once

#include <QString>

namespace kc::ui {

enum class HostOs { Windows, MacOs, Other };

// The system the program was built for: it names the file manager that shows a drive.
HostOs thisHost();

// The two texts that name the host's file manager: the device bar's button, and the notice of a reveal
// that failed (%1: the drive's path, %2: the system's reason).
QString revealText(HostOs host = thisHost());
QString revealFailedText(HostOs host = thisHost());

} // namespace kc::ui
