#pragma once

#include <string>

#include "tests/ui/fake_bridge.h"

namespace kc::ui::testing {

// What read_device_state answers for a drive that holds `configText` as CONFIG.TXT, still waiting.
inline Json pendingState(const std::string& configText, const char* path = "E:\\") {
    return Json{{"present", true},          {"path", path},        {"configPending", true},
                {"configText", configText}, {"infoText", nullptr}, {"infoModifiedAt", nullptr}};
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
