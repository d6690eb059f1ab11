#pragma once

#include <QString>

#include "ui/text_catalog.h"

namespace kc::ui {

// One drive's result in words, as the fleet panel and the journal show it: "written, read back, ejected",
// "not written", ...
QString driveResultText(const QString& write, const QString& verification, const QString& eject,
                        const TextCatalog& catalog);

} // namespace kc::ui
