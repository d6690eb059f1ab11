#include "tools/probe/probe.h"

#include <array>
#include <exception>

namespace kc::probe {
namespace {

// Each group of operations lives in its own file; this list puts them together.
using OpGroup = std::span<const ProbeOp> (*)();
constexpr std::array<OpGroup, 2> kOpGroups = {&modelOps, &bridgeOps};

const ProbeOp* findOp(std::string_view name) {
    for (const OpGroup group : kOpGroups) {
        for (const ProbeOp& op : group()) {
            if (op.name == name) {
                return &op;
            }
        }
    }
    return nullptr;
}

Json probeError(std::string why) {
    return Json{{"probeError", std::move(why)}};
}

Json answer(std::string_view line) {
    Json request = Json::parse(line, nullptr, false);
    if (request.is_discarded()) {
        return probeError("line is not valid JSON");
    }
    if (!request.is_object()) {
        return probeError("request is not a JSON object");
    }
    const auto opField = request.find("op");
    if (opField == request.end() || !opField->is_string()) {
        return probeError("request has no \"op\" text");
    }
    const std::string& name = opField->get_ref<const std::string&>();
    const ProbeOp* op = findOp(name);
    if (op == nullptr) {
        return probeError("unknown op: " + name);
    }
    OpResult result = op->run(request);
    return result ? std::move(*result) : probeError(std::move(result.error()));
}

} // namespace

std::string handleLine(std::string_view line) {
    try {
        // Replace bytes that are not UTF-8 rather than fail: the answer must always be one JSON line.
        return answer(line).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return probeError(std::string("internal error: ") + e.what())
            .dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

} // namespace kc::probe
