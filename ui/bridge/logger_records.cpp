#include "ui/bridge/logger_records.h"

namespace kc::ui {

namespace {

QString textMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

std::optional<QString> optionalMember(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

template <typename T>
BridgeClient::Handler decoded(BridgeClient::TypedHandler<T> onAnswer, Answer<T> (*decode)(const Json&)) {
    return [onAnswer = std::move(onAnswer), decode](const CommandAnswer& answer) {
        onAnswer(answer ? decode(*answer) : Answer<T>(std::unexpected(answer.error())));
    };
}

Answer<Done> decodeDone(const Json&) {
    return Done{};
}

Json optionalJson(const std::optional<QString>& value) {
    return value ? Json(toUtf8(*value)) : Json(nullptr);
}

} // namespace

Answer<LoggerIdentity> decodeLoggerIdentity(const Json& value) {
    if (auto identity = backend::loggerIdentityFromAnswer(value))
        return std::move(*identity);
    return std::unexpected(QStringLiteral("unexpected answer: logger identity expected"));
}

Answer<LoggerListPage> decodeLoggerList(const Json& value) {
    const auto loggers = value.is_object() ? value.find("loggers") : value.end();
    if (!value.is_object() || loggers == value.end() || !loggers->is_array())
        return std::unexpected(QStringLiteral("unexpected answer: logger list expected"));
    LoggerListPage page;
    for (const Json& item : *loggers) {
        if (!item.is_object())
            return std::unexpected(QStringLiteral("unexpected answer: logger expected"));
        const auto writes = item.find("writes");
        page.loggers.push_back(LoggerRow{
            .volumeId = textMember(item, "volumeId"),
            .name = optionalMember(item, "name"),
            .lastWrite = textMember(item, "lastWrite"),
            .profileId = optionalMember(item, "profileId"),
            .profileName = optionalMember(item, "profileName"),
            .writes = writes != item.end() && writes->is_number_integer() ? writes->get<int>() : 0,
            .write = textMember(item, "write"),
            .verification = textMember(item, "verification"),
            .eject = textMember(item, "eject"),
            .message = optionalMember(item, "message"),
        });
    }
    const auto unreadable = value.find("unreadableLines");
    if (unreadable != value.end() && unreadable->is_number_integer() && unreadable->get<std::int64_t>() > 0)
        page.unreadableLines = static_cast<std::size_t>(unreadable->get<std::int64_t>());
    return page;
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
                 BridgeClient::TypedHandler<LoggerListPage> onAnswer) {
    bridge.callCommand(QStringLiteral("list_loggers"), nlohmann::json::object(), context,
                       decoded(std::move(onAnswer), &decodeLoggerList));
}

} // namespace kc::ui
