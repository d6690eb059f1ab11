#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>

#include "ui/bridge/bridge_client.h"

namespace kc::ui {

// Reads the roster file and has it checked whole (check_roster); answers the loggers as the hand-off
// takes them, or the text for the notice: the problems one a line, each with its line in the file.
void checkRoster(BridgeClient& bridge, const QString& deviceId, const QString& file, const QObject* context,
                 std::function<void(const Answer<std::string>&)> done);

} // namespace kc::ui
