#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/cli_text.h"

namespace kc::cli {

using Json = nlohmann::ordered_json;

// Plain text for people, or one JSON object per line for scripts. In JSON mode everything goes to
// standard output, errors included, so that a script reads one stream; each line is flushed at once
// so that a script can follow a fleet run as it happens.
class Output {
public:
    // `terminalColumns`: the width of the terminal on standard output, where a passing state is one
    // line rewritten in place; 0 for no terminal.
    Output(bool json, std::ostream& out, std::ostream& err, int terminalColumns = 0)
        : json_(json), columns_(json ? 0 : terminalColumns), out_(out), err_(err) {}

    static constexpr std::size_t kMaxWarning = 200;

    bool json() const { return json_; }

    // A result or progress line: `text` on standard output, or `record` with "event" first.
    void emit(std::string_view event, Json record, std::string_view text);
    // One line of a long listing (the journal): like emit(), but not flushed line by line (flush() ends
    // the listing), and in JSON mode `written`, when not empty, is the record's JSON object already in
    // this program's compact form, put out as it is after "event"; `record` makes it otherwise.
    void listed(std::string_view event, std::string_view written, const std::function<Json()>& record,
                std::string_view text);
    void flush();
    // A state that lasts until the next one, such as a wait: like emit(), but on a terminal one line
    // that the next state rewrites and the next other line clears. Where the line is wider than the
    // terminal, `text` is shortened with "…" and `tail` (a counter) kept whole after it.
    void passing(std::string_view event, Json record, std::string_view text, std::string_view tail = {});
    // Text made printable already, such as a file's lines, on standard output as it is.
    void raw(std::string_view text);
    // A warning or an error: `text` on standard error after the program's name, and "warning: " for
    // warnings, as one line (escaped); a warning longer than kMaxWarning characters (one that quotes a
    // line of a file) is shortened with "…", while --json keeps it whole. A message in English, as the model
    // and the backend word it, is shown in the user's language where it has a translation; --json keeps it
    // English.
    void warning(std::string_view message);
    void warning(const text::Message& message);
    void error(std::string_view message, Json record = Json::object());
    void error(const text::Message& message);

private:
    void line(std::string_view event, Json record, std::ostream& plain, std::string_view text);
    void clearPassing();

    bool json_;
    int columns_;
    bool passingShown_ = false;
    std::ostream& out_;
    std::ostream& err_;
};

// Text from files, names and paths made safe for a terminal: control characters other than the line
// feed and the tab become U+FFFD, so that no escape sequence in a profile name can drive the terminal.
std::string printable(std::string_view text);

// A name, path or line of a file as part of one line of plain output, so that no text can forge a line:
// the line feed, carriage return and tab become \n, \r and \t; every other C0 or C1 control character
// and DEL becomes \u and four hex digits (\u001B, \u0085); a byte that is no part of UTF-8 becomes \x
// and two hex digits (\xFF). All other text, backslashes included, is unchanged.
std::string escaped(std::string_view text);

} // namespace kc::cli
