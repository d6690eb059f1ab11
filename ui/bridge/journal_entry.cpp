#include "ui/bridge/journal_entry.h"

#include "ui/bridge/bridge_client.h"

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

} // namespace

Answer<JournalEntry> decodeJournalEntry(const Json& value) {
    if (!value.is_object())
        return std::unexpected(QStringLiteral("unexpected answer: journal entry expected"));
    return JournalEntry{
        .time = textMember(value, "time"),
        .program = textMember(value, "program"),
        .path = textMember(value, "path"),
        .volumeId = optionalMember(value, "volumeId"),
        .profileId = optionalMember(value, "profileId"),
        .profileName = optionalMember(value, "profileName"),
        .sha256 = textMember(value, "sha256"),
        .write = textMember(value, "write"),
        .verification = textMember(value, "verification"),
        .eject = textMember(value, "eject"),
        .message = optionalMember(value, "message"),
        .loggerName = optionalMember(value, "loggerName"),
    };
}

Answer<JournalPage> decodeJournalPage(const Json& value) {
    const auto entries = value.is_object() ? value.find("entries") : value.end();
    if (!value.is_object() || entries == value.end() || !entries->is_array())
        return std::unexpected(QStringLiteral("unexpected answer: journal expected"));
    JournalPage page;
    for (const Json& item : *entries) {
        auto entry = decodeJournalEntry(item);
        if (!entry)
            return std::unexpected(entry.error());
        page.entries.push_back(std::move(*entry));
    }
    const auto unreadable = value.find("unreadableLines");
    if (unreadable != value.end() && unreadable->is_number_integer() && unreadable->get<std::int64_t>() > 0)
        page.unreadableLines = static_cast<std::size_t>(unreadable->get<std::int64_t>());
    return page;
}

} // namespace kc::ui
