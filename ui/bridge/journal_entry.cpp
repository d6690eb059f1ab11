#include "ui/bridge/journal_entry.h"

#include "ui/bridge/bridge_client.h"

namespace kc::ui {

Answer<JournalEntry> decodeJournalEntry(const Json& value) {
    if (auto entry = backend::journalEntryFromAnswer(value))
        return *entry;
    return std::unexpected(QStringLiteral("unexpected answer: journal entry expected"));
}

Answer<JournalPage> decodeJournalPage(const Json& value) {
    if (auto page = backend::journalPageFromAnswer(value))
        return *page;
    return std::unexpected(QStringLiteral("unexpected answer: journal expected"));
}

} // namespace kc::ui
