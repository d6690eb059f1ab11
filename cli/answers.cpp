/*
 * Turns JSON answers into the small structs and strings that commands work with. Text members pass
 * through textOf, which maps anything but a string to empty text, while the device state is left
 * to the device decoder and an answer it can't read stays apart as nullopt. No function here keeps
 * state between calls.
 */
#include "cli/answers.h"

#include "cli/cli_app.h"
#include "cli/cli_text.h"
#include "device/device_volume_answer.h"

namespace kc::cli {

std::string textOf(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::optional<std::string> optionalTextOf(const Json& record, const char* key) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

int unexpectedAnswer(Output& out, std::string_view command) {
    out.error(text::message(
        KC_TRANSLATABLE("Cli", "Internal error: the answer to %1 has an unexpected shape."), {command}));
    return kExitFailed;
}

model::DriveSighting sightingOf(const Json& answer) {
    // The Json() default is null, so a missing path takes the same way through textOf as a null
    // one and comes out empty.
    return model::DriveSighting{answer.value("matchCount", 0u), textOf(answer.value("path", Json()))};
}

std::optional<device::DeviceState> deviceStateOf(const Json& answer) {
    return device::deviceStateFromAnswer(answer);
}

std::string_view stateName(const device::DeviceState& state) {
    // Pending is tested first, so a state that is both pending and taken reads "waiting".
    if (state.configPending) {
        return "waiting";
    }
    return state.taken() ? "taken" : "connected";
}

Json infoTimeJson(const device::DeviceState& state) {
    return state.infoModifiedAt ? Json(std::to_string(*state.infoModifiedAt)) : Json(nullptr);
}

RosterCheckAnswer rosterCheckOf(const Json& answer) {
    RosterCheckAnswer checked;
    for (const Json& problem : answer.value("problems", Json::array())) {
        checked.problems.push_back({
            .kind = static_cast<backend::RosterProblem>(problem.value("problem", 0)),
            .line = std::to_string(problem.value("line", 0u)),
            .detail = textOf(problem.value("detail", Json())),
            .detail2 = textOf(problem.value("detail2", Json())),
        });
    }
    checked.loggers = answer.value("loggers", Json::array());
    return checked;
}

} // namespace kc::cli
