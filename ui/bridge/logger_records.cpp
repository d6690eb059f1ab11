/*
 * Sends the logger commands over the bridge and gives each caller a typed answer. Each call pairs
 * a command name and its JSON arguments with a decoder, and `decoded` joins that decoder to the
 * caller's handler. A failed command and an answer of the wrong shape therefore reach the caller
 * the same way, as an error text.
 */
#include "ui/bridge/logger_records.h"

namespace kc::ui {

namespace {

// Wraps a typed handler as the plain one callCommand takes. The decoder runs only on a successful
// answer; a failure passes its error on untouched.
template <typename T>
BridgeClient::Handler decoded(BridgeClient::TypedHandler<T> onAnswer, Answer<T> (*decode)(const Json&)) {
    return [onAnswer = std::move(onAnswer), decode](const CommandAnswer& answer) {
        onAnswer(answer ? decode(*answer) : Answer<T>(std::unexpected(answer.error())));
    };
}

// Success is the whole result here, so the value answered is ignored.
Answer<Done> decodeDone(const Json&) {
    return Done{};
}

// No name is sent as an explicit JSON null, so the key is there either way.
Json optionalJson(const std::optional<QString>& value) {
    return value ? Json(toUtf8(*value)) : Json(nullptr);
}

} // namespace

Answer<LoggerIdentity> decodeLoggerIdentity(const Json& value) {
    if (auto identity = backend::loggerIdentityFromAnswer(value))
        return std::move(*identity);
    return std::unexpected(QStringLiteral("unexpected answer: logger identity expected"));
}

Answer<LoggerList> decodeLoggerList(const Json& value) {
    if (auto list = backend::loggerListFromAnswer(value))
        return *list;
    return std::unexpected(QStringLiteral("unexpected answer: logger list expected"));
}

void readLoggerIdentity(BridgeClient& bridge, const QString& deviceId, const QObject* context,
                        BridgeClient::TypedHandler<LoggerIdentity> onAnswer) {
    bridge.callCommand(QStringLiteral("read_logger_identity"), {{"deviceId", toUtf8(deviceId)}}, context,
                       decoded(std::move(onAnswer), &decodeLoggerIdentity));
}

void setLoggerName(BridgeClient& bridge, const QString& volumeId, const std::optional<QString>& name,
                   const QObject* context, BridgeClient::TypedHandler<Done> onAnswer) {
    bridge.callCommand(QStringLiteral("set_logger_name"),
                       {{"volumeId", toUtf8(volumeId)}, {"name", optionalJson(name)}}, context,
                       decoded(std::move(onAnswer), &decodeDone));
}

void listLoggers(BridgeClient& bridge, const QObject* context,
                 BridgeClient::TypedHandler<LoggerList> onAnswer) {
    bridge.callCommand(QStringLiteral("list_loggers"), nlohmann::json::object(), context,
                       decoded(std::move(onAnswer), &decodeLoggerList));
}

} // namespace kc::ui
