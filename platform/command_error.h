#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/translatable_text.h"

namespace kc::platform {

// How an operation fails. `message` is the English text, as the bridge answers it; `code` names the text
// it was made from, with `values` standing for that text's %1, %2, …, so that the programs show it in the
// user's language from the code. A system's own message ("Permission denied (os error 13)") and a plain
// value (a label, a path, a number) have no code and are shown as they are.
struct CommandError {
    std::string message;
    std::optional<model::TextId> code = std::nullopt;
    std::vector<CommandError> values = {};
};

// One value of a coded error: a plain value, shown as it is, or a reason (an error, or a text of its own
// without values), shown in the user's language as well. Implicit, so that errorOf takes them as they come.
struct ErrorValue {
    template <typename Text>
    requires std::convertible_to<const Text&, std::string_view> ErrorValue(const Text& plain)
        : error{std::string(std::string_view(plain)), std::nullopt, {}} {}
    ErrorValue(model::TextId reason) : error{std::string(reason.english), reason, {}} {}
    ErrorValue(CommandError reason) : error(std::move(reason)) {}

    CommandError error;
};

// The error made from `text` with `values` in its placeholders: its message is model::withValues of the
// English text with the values' own messages.
CommandError errorOf(model::TextId text, std::initializer_list<ErrorValue> values = {});

// The calling thread's last system error as a CommandError ("<description> (os error <code>)"), read
// before anything else can change it.
CommandError lastSystemError();

} // namespace kc::platform
