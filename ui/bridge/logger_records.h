#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

#include "backend/logger_list.h"
#include "ui/bridge/bridge_client.h"

namespace kc::ui {

// The drive plugged in now, as read_logger_identity answers (backend/logger_list.h): its root, identity
// (none where the system does not tell it: then it cannot be named) and the name it has.
using backend::LoggerIdentity;

// The loggers of the journal, as the backend defines, encodes and decodes them (backend/logger_list.h).
using backend::LoggerList;
using backend::LoggerSummary;

Answer<LoggerIdentity> decodeLoggerIdentity(const Json& value);
Answer<LoggerList> decodeLoggerList(const Json& value);

// The logger commands, as thin calls beside BridgeClient's own.
void readLoggerIdentity(BridgeClient& bridge, const QString& deviceId, const QObject* context,
                        BridgeClient::TypedHandler<LoggerIdentity> onAnswer);
// Names the logger `volumeId`; no name (or blanks) takes its name away.
void setLoggerName(BridgeClient& bridge, const QString& volumeId, const std::optional<QString>& name,
                   const QObject* context, BridgeClient::TypedHandler<Done> onAnswer);
void listLoggers(BridgeClient& bridge, const QObject* context,
                 BridgeClient::TypedHandler<LoggerList> onAnswer);

} // namespace kc::ui
