#include "cli/user_language.h"

#include <cstdlib>
#include <string_view>

namespace kc::cli {

std::vector<std::string> userLanguageNames() {
    std::vector<std::string> names;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (colon != 0) {
                names.emplace_back(rest.substr(0, colon));
            }
            if (colon == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(colon + 1);
        }
    }
    // As the C library reads the locale: the first of these that is set and not empty decides.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            names.emplace_back(value);
            break;
        }
    }
    return names;
}

} // namespace kc::cli
