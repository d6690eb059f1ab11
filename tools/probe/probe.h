#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kc::probe {

// Objects keep their keys in insertion order so that models come out in key order.
using Json = nlohmann::ordered_json;

// An operation answers with a JSON object, or with the reason it could not run.
using OpResult = std::expected<Json, std::string>;

struct ProbeOp {
    std::string_view name;
    OpResult (*run)(const Json& request);
};

// The operations that read and write the configuration model.
std::span<const ProbeOp> modelOps();

// The "call" operation, which runs a command of the backend's command bridge.
std::span<const ProbeOp> bridgeOps();

// Answers one input line with one compact JSON line (without the line end); never throws.
std::string handleLine(std::string_view line);

} // namespace kc::probe
