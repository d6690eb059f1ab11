#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

namespace kc::ui {

// One line of the journal of writes, as read_journal answers it.
struct JournalEntry {
    QString time; // UTC, "2026-05-17T09:30:00Z"
    QString program;
    QString path;
    std::optional<QString> volumeId; // the file system's serial number or UUID, where known
    std::optional<QString> profileId;
    std::optional<QString> profileName;
    QString sha256;
    QString write;        // "ok" or "failed"
    QString verification; // "passed", "failed" or "not checked"
    QString eject;        // "ejected", "failed" or "not requested"
    std::optional<QString> message;
    std::optional<QString> loggerName; // the name the user gave that logger when it was written

    bool operator==(const JournalEntry&) const = default;
};

struct JournalPage {
    std::vector<JournalEntry> entries; // oldest first
    std::size_t unreadableLines = 0;
};

} // namespace kc::ui
