/*
 * Turns system error codes into one message form, the description followed by the code, and builds
 * CommandError values from such a message or from a text with values put into it.
 */
#include "platform/system_error_text.h"

#include "platform/command_error.h"

namespace kc::platform {

std::string systemErrorText(int code) {
    return systemErrorDescription(code) + " (os error " + std::to_string(code) + ")";
}

std::string systemErrorText(const std::error_code& error) {
    return systemErrorText(error.value());
}

std::string lastSystemErrorText() {
    return systemErrorText(lastSystemErrorCode());
}

CommandError errorOf(model::TextId text, std::initializer_list<ErrorValue> values) {
    CommandError error{std::string(), text, {}};
    error.values.reserve(values.size());
    std::vector<std::string_view> messages;
    messages.reserve(values.size());
    for (const ErrorValue& value : values) {
        error.values.push_back(value.error);
    }
    // The messages are views into error.values, so they are taken only once that vector is
    // complete, and it must stay unchanged until withValues has run.
    for (const CommandError& value : error.values) {
        messages.emplace_back(value.message);
    }
    error.message = model::withValues(text.english, messages);
    return error;
}

CommandError lastSystemError() {
    return CommandError{lastSystemErrorText()};
}

} // namespace kc::platform
