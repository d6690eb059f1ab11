/*
 * Turns the backend's JSON answer into a journal page, or into an error text when it does not fit.
 */
#include "ui/bridge/journal_entry.h"

#include "ui/bridge/bridge_client.h"

namespace kc::ui {

Answer<JournalPage> decodeJournalPage(const Json& value) {
    if (auto page = backend::journalPageFromAnswer(value))
        return *page;
    return std::unexpected(QStringLiteral("unexpected answer: journal expected"));
}

} // namespace kc::ui
