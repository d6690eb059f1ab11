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

// The journal entry the backend records for a hand-off asked by `call`: its record with the outcome, the
// time and the digest.
inline Json handOffEntry(const FakeBridge::Call& call, const char* write, const char* verification,
                         const char* eject) {
    Json entry = call.args;
    entry.erase("text");
    entry.erase("eject");
    entry["time"] = "2026-05-17T09:30:00Z";
    entry["sha256"] = "ab";
    entry["write"] = write;
    entry["verification"] = verification;
    entry["eject"] = eject;
    entry["message"] = nullptr;
    return entry;
}

// Answers the write under way as a drive that took it: every read of the drive's state still pending
// with the text written, then the hand-off: written, read back and journalled. The read that the window
// makes after a write is left pending. False when the hand-off was not asked.
inline bool answerWriteTaken(FakeBridge& bridge, const char* path = "E:\\") {
    const FakeBridge::Call* call = bridge.last(QStringLiteral("hand_off_to_device"));
    if (!call)
        return false;
    const std::string text = call->arg("text");
    const Json entry = handOffEntry(*call, "ok", "passed", "not requested");
    while (bridge.pending(QStringLiteral("read_device_state")) > 0)
        bridge.answerValue(QStringLiteral("read_device_state"), pendingState(text, path));
    return bridge.answerValue(QStringLiteral("hand_off_to_device"),
                              handOffAnswer("ok", "passed", "not requested", nullptr, entry));
}

} // namespace kc::ui::testing
