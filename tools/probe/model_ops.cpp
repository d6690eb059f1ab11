/*
 * Answers the probe requests that concern the configuration model, by passing them to the device
 * module and turning its results into JSON. Operations that take a model rebuild it with
 * modelFromRequest and stop with its message if that fails, so the module gets a complete model.
 * Findings about the content, such as warnings and issues, are part of a successful answer. The
 * handlers share no state of their own and are reached through the table that modelOps returns.
 */
#include "tools/probe/probe.h"

#include "model/device_module.h"

#include <array>

namespace kc::probe {
namespace {

namespace m = kc::model;

// The level as the probe's JSON spells it.
std::string_view levelText(m::IssueLevel level) {
    switch (level) {
    case m::IssueLevel::Error:
        return "error";
    case m::IssueLevel::Info:
        break;
    }
    // Reached by the break for Info, and also by a value that matches neither case.
    return "info";
}

Json modelToJson(const m::ConfigModel& model) {
    Json out = Json::object();
    for (const m::ConfigKey key : m::kAllConfigKeys) {
        out[std::string(m::keyName(key))] = model.get(key);
    }
    return out;
}

// A model is an object with exactly the ten keys, each holding text.
std::expected<m::ConfigModel, std::string> modelFromRequest(const Json& request) {
    // Stops at the first problem, so a request with several faults reports one of them.
    const auto field = request.find("model");
    if (field == request.end() || !field->is_object()) {
        return std::unexpected("request has no \"model\" object");
    }
    m::ConfigModel model;
    for (const auto& [name, value] : field->items()) {
        const std::optional<m::ConfigKey> key = m::keyFromName(name);
        if (!key) {
            return std::unexpected("model has an unknown key: " + name);
        }
        if (!value.is_string()) {
            return std::unexpected("model value is not text: " + name);
        }
        model.set(*key, value.get<std::string>());
    }
    // The loop above catches unknown keys but not absent ones; without this pass a partial object
    // would quietly keep what a new ConfigModel holds.
    for (const m::ConfigKey key : m::kAllConfigKeys) {
        if (!field->contains(m::keyName(key))) {
            return std::unexpected("model lacks the key " + std::string(m::keyName(key)));
        }
    }
    return model;
}

// Empty text passes; an absent field, a number or null does not.
std::expected<std::string, std::string> textField(const Json& request, const char* name) {
    const auto field = request.find(name);
    if (field == request.end() || !field->is_string()) {
        return std::unexpected(std::string("request has no \"") + name + "\" text");
    }
    return field->get<std::string>();
}

OpResult defaultsOp(const Json&) {
    const m::DeviceModule& module = m::getDeviceModule();
    return Json{{"model", modelToJson(module.getDefaultModel())}, {"text", module.getDefaultText()}};
}

OpResult parseOp(const Json& request) {
    const auto text = textField(request, "text");
    if (!text) {
        return std::unexpected(text.error());
    }
    const m::ParseResult result = m::getDeviceModule().parse(*text);
    return Json{{"model", modelToJson(result.model)}, {"warnings", result.warnings}};
}

OpResult serializeOp(const Json& request) {
    const auto model = modelFromRequest(request);
    if (!model) {
        return std::unexpected(model.error());
    }
    return Json{{"text", m::getDeviceModule().serialize(*model)}};
}

OpResult validateOp(const Json& request) {
    const auto model = modelFromRequest(request);
    if (!model) {
        return std::unexpected(model.error());
    }
    // A model with errors still answers successfully, with hasErrors worked out from the same
    // list.
    const std::vector<m::ValidationIssue> issues = m::getDeviceModule().validate(*model);
    Json list = Json::array();
    for (const m::ValidationIssue& issue : issues) {
        list.push_back(Json{
            {"key", m::keyName(issue.key)}, {"level", levelText(issue.level)}, {"message", issue.message}});
    }
    return Json{{"issues", std::move(list)}, {"hasErrors", m::hasErrors(issues)}};
}

OpResult fieldOp(const Json& request) {
    const auto model = modelFromRequest(request);
    if (!model) {
        return std::unexpected(model.error());
    }
    // The key goes on as plain text, without the keyFromName check that model keys get.
    const auto key = textField(request, "key");
    if (!key) {
        return std::unexpected(key.error());
    }
    const m::DeviceModule& module = m::getDeviceModule();
    const std::optional<std::string> reason = module.fieldDisabledReason(*model, *key);
    // The reason is written as null when there is none, so the field is present either way.
    return Json{{"enabled", module.isFieldEnabled(*model, *key)},
                {"reason", reason ? Json(*reason) : Json(nullptr)}};
}

constexpr std::array<ProbeOp, 5> kModelOps = {{
    {"defaults", &defaultsOp},
    {"parse", &parseOp},
    {"serialize", &serializeOp},
    {"validate", &validateOp},
    {"field", &fieldOp},
}};

} // namespace

// The span points into a constant with static lifetime, so pointers to its entries stay valid
// after the call.
std::span<const ProbeOp> modelOps() {
    return kModelOps;
}

} // namespace kc::probe
