#pragma once

#include <QIcon>

namespace kc::ui {

// The program's icon, built in, in every size it comes in. Its images are decoded on a thread of their own
// from the moment this is called; the icon waits for them the first time it is drawn or measured, so that
// the window can be built meanwhile. Call it on the GUI thread once the QApplication exists.
QIcon applicationIcon();

} // namespace kc::ui
