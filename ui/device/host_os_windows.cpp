/*
 * Reports Windows as the host, the default for the reveal texts.
 */
#include "ui/device/host_os.h"

namespace kc::ui {

HostOs thisHost() {
    return HostOs::Windows;
}

} // namespace kc::ui
