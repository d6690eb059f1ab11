#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks an English text that the window and kalvorne-cli show in the user's language. Here it stays the
// English text itself; the translation tools find it by this name, with its context, in the sources (as
// they find QT_TRANSLATE_NOOP), and the programs look the English text up in that context when showing it.
// A value inside such a text is written %1, %2, …, so that a translation can place it.
#define KC_TRANSLATABLE(context, text) text

namespace kc::model {

// `pattern` with %1, %2, … replaced by `values`, in one pass: a value's own "%1" stays. A placeholder
// without a value stays as it is.
inline std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                out.append(values.begin()[index]);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace kc::model
