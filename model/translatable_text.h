#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kc::model {

// One text that the window and kalvorne-cli show in the user's language: the context its translation
// stands in and its English words. It reads as the English text wherever a text is taken, and two are the
// same text when both context and words are.
struct TextId {
    const char* context;
    std::string_view english;

    constexpr operator std::string_view() const { return english; }
    friend constexpr bool operator==(const TextId& a, const TextId& b) {
        return a.english == b.english && std::string_view(a.context) == std::string_view(b.context);
    }
};

// `pattern` with %1, %2, … replaced by `values`, in one pass: a value's own "%1" stays. A placeholder
// without a value stays as it is.
inline std::string withValues(std::string_view pattern, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                out.append(values[index]);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

inline std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return withValues(pattern, std::span<const std::string_view>(values.begin(), values.size()));
}

} // namespace kc::model

// Marks an English text that the window and kalvorne-cli show in the user's language, as a model::TextId.
// The translation tools find it by this name, with its context, in the sources (as they find
// QT_TRANSLATE_NOOP), and the programs look the English text up in that context when showing it. A value
// inside such a text is written %1, %2, …, so that a translation can place it.
#define KC_TRANSLATABLE(context, text) (::kc::model::TextId{context, text})
