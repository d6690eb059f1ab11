#include "tools/probe/probe.h"

#include <array>

#include "backend/bridge.h"

namespace kc::probe {
namespace {

// {"op":"call","command":N,"args":A} runs the real backend command, with the real environment and
// file system, and answers {"ok":V} or {"error":"text"} exactly as the bridge gives them.
OpResult call(const Json& request) {
    const auto command = request.find("command");
    if (command == request.end() || !command->is_string()) {
        return std::unexpected(std::string("request has no \"command\" text"));
    }
    const auto args = request.find("args");
    const nlohmann::json arguments = args == request.end() ? nlohmann::json::object() : nlohmann::json(*args);
    auto result = backend::dispatch(command->get_ref<const std::string&>(), arguments);
    if (!result) {
        return Json{{"error", std::move(result.error().message)}};
    }
    return Json{{"ok", std::move(*result)}};
}

constexpr std::array<ProbeOp, 1> kBridgeOps = {{{"call", &call}}};

} // namespace

std::span<const ProbeOp> bridgeOps() {
    return kBridgeOps;
}

} // namespace kc::probe
