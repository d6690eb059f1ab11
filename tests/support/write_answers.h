#pragma once

#include <string>

#include "tests/ui/fake_bridge.h"

namespace kc::ui::testing {

// What read_device_state answers for a drive that holds `configText` as CONFIG.TXT, still waiting.
inline Json pendingState(const std::string& configText, const char* path = "E:\\") {
    return Json{{"present", true},          {"path", path},        {"configPending", true},
                {"configText", configText}, {"infoText", nullptr}, {"infoModifiedAt", nullptr}};
}

// The journal's answer to the last record sent: the record with the time and digest the backend adds.
inline Json journalAnswer(const FakeBridge& bridge) {
    const FakeBridge::Call* call = bridge.last(QStringLiteral("append_journal_entry"));
    Json entry = Json::object();
    if (call)
        entry = call->args;
    entry.erase("text");
    entry["time"] = "2026-05-17T09:30:00Z";
    entry["sha256"] = "ab";
    return entry;
}

// Answers the write under way as a drive that took it: written, every read of the drive's state still
// pending (the read-back among them) with the text written, and the journal's record. False when one of
// them was not asked.
inline bool answerWriteTaken(FakeBridge& bridge, const char* path = "E:\\") {
    const FakeBridge::Call* write = bridge.last(QStringLiteral("write_config_to_device"));
    if (!write)
        return false;
    const std::string text = write->arg("text");
    if (!bridge.answerValue(QStringLiteral("write_config_to_device"), Json(nullptr)))
        return false;
    if (bridge.pending(QStringLiteral("read_device_state")) == 0)
        return false;
    while (bridge.pending(QStringLiteral("read_device_state")) > 0)
        bridge.answerValue(QStringLiteral("read_device_state"), pendingState(text, path));
    return bridge.answerValue(QStringLiteral("append_journal_entry"), journalAnswer(bridge));
}

} // namespace kc::ui::testing
