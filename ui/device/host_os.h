#pragma once

#include "ui/text_catalog.h"

namespace kc::ui {

// The system the program was built for: it names the file manager that shows a drive.
HostOs thisHost();

} // namespace kc::ui
