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

// One logger of the journal, as list_loggers answers: its name now and its last write.
struct LoggerRow {
    QString volumeId;
    std::optional<QString> name;
    QString lastWrite; // UTC, as the journal writes it
    std::optional<QString> profileId;
    std::optional<QString> profileName;
    int writes = 0;
    QString write;
    QString verification;
    QString eject;
    std::optional<QString> message;
    bool operator==(const LoggerRow&) const = default;
};

struct LoggerListPage {
    std::vector<LoggerRow> loggers; // newest write first
    std::size_t unreadableLines = 0;
};

Answer<LoggerIdentity> decodeLoggerIdentity(const Json& value);
Answer<LoggerListPage> decodeLoggerList(const Json& value);

// The logger commands, as thin calls beside BridgeClient's own.
void readLoggerIdentity(BridgeClient& bridge, const QString& deviceId, const QObject* context,
                        BridgeClient::TypedHandler<LoggerIdentity> onAnswer);
// Names the logger `volumeId`; no name (or blanks) takes its name away.
void setLoggerName(BridgeClient& bridge, const QString& volumeId, const std::optional<QString>& name,
                   const QObject* context, BridgeClient::TypedHandler<Done> onAnswer);
void listLoggers(BridgeClient& bridge, const QObject* context,
                 BridgeClient::TypedHandler<LoggerListPage> onAnswer);

} // namespace kc::ui
