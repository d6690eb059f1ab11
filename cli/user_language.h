#pragma once

#include <string>
#include <vector>

namespace kc::cli {

// The names of the user's languages for messages, most wanted first: on POSIX systems the entries of
// LANGUAGE, then the first of LC_ALL, LC_MESSAGES and LANG that is set; on Windows the user's interface
// language. model::chosenLanguage picks the one the program speaks.
std::vector<std::string> userLanguageNames();

} // namespace kc::cli
