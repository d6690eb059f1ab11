#pragma once

#include <QString>

#include "model/drive_results.h"

namespace kc::ui {

// One drive's result in words, as the fleet panel and the journal show it: "written, read back, ejected",
// "not written", ...
QString driveResultText(model::WriteResult write, model::Verification verification, model::EjectResult eject);

} // namespace kc::ui
