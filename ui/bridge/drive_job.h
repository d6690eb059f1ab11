#pragma once

#include <functional>

#include <QObject>

#include "ui/bridge/bridge_client.h"
#include "ui/bridge/drive_outcome.h"

namespace kc::ui {

// Hands the job to the backend in one command and calls `onDone` once with the outcome; nothing is
// called when `context` is gone before the end.
void runDriveJob(BridgeClient& bridge, const QObject* context, const DriveJob& job,
                 std::function<void(const HandOffOutcome&)> onDone);

// A later eject of a drive that `job` wrote (`written` is that job's outcome): ejects it and records the
// eject in the journal as a line of that write, so every eject after a write is journalled the same way.
void runDriveEject(BridgeClient& bridge, const QObject* context, const DriveJob& job, HandOffOutcome written,
                   std::function<void(const HandOffOutcome&)> onDone);

} // namespace kc::ui
