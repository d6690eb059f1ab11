#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "ui/bridge/bridge_client.h"

namespace kc::ui {

// One line of the journal of writes, as read_journal and append_journal_entry answer it.
struct JournalEntry {
    QString time; // UTC, "2026-05-17T09:30:00Z"
    QString program;
    QString path;
    std::optional<QString> profileId;
    std::optional<QString> profileName;
    QString sha256;
    QString write;        // "ok" or "failed"
    QString verification; // "passed", "failed" or "not checked"
    QString eject;        // "ejected", "failed" or "not requested"
    std::optional<QString> message;

    bool operator==(const JournalEntry&) const = default;
};

struct JournalPage {
    std::vector<JournalEntry> entries; // oldest first
    std::size_t unreadableLines = 0;
};

Answer<JournalEntry> decodeJournalEntry(const Json& value);
Answer<JournalPage> decodeJournalPage(const Json& value);

} // namespace kc::ui
