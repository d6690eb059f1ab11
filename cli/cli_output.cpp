/*
 * Puts results, warnings and errors out as one JSON object per line or as plain text, as chosen
 * when the Output is made. emit(), warning() and error() hand a record and a text to line(), which
 * uses just one of the two; listed() writes for itself so that a long listing is not flushed at
 * every line. The state they share is passingShown_: passing() sets it once a rewritable row
 * stands on the terminal, and the plain paths go through clearPassing() first so that nothing is
 * appended to that row.
 */
#include "cli/cli_output.h"

#include <cstdio>

#include "platform/utf8.h"

namespace kc::cli {

namespace {

constexpr std::string_view kErrorPrefix = "kalvorne-cli: ";
constexpr std::string_view kWarning = KC_TRANSLATABLE("Cli", "warning: %1");
// Back to the start of the line, and the line erased.
constexpr std::string_view kClearLine = "\r\x1b[K";

// The columns a text takes on a terminal, one per code point (the texts here have no wide characters).
std::size_t codePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "a…" is the four
        // bytes 61 E2 80 A6 and gives 2.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace

void Output::clearPassing() {
    if (passingShown_) {
        out_ << kClearLine << std::flush;
        passingShown_ = false;
    }
}

void Output::passing(std::string_view event, Json record, std::string_view text, std::string_view tail) {
    // The constructor sets columns_ to 0 in JSON mode too, so no cursor control ever gets between
    // the JSON lines.
    if (columns_ <= 0) {
        emit(event, std::move(record), std::string(text) + std::string(tail));
        return;
    }
    // Only what fits on the one row: a line break, or a row that wraps, would leave the part above it
    // behind. The last column stays free, as some terminals wrap on reaching it.
    const auto firstLine = [](std::string_view t) {
        return printable(t.substr(0, t.find('\n')));
    };
    const std::size_t room = static_cast<std::size_t>(columns_ - 1);
    const std::string shownTail = firstLine(tail);
    const std::size_t tailWidth = codePoints(shownTail);
    // With 20 columns room is 19: a tail of 5 fits (5 + 2 <= 19) and leaves 14 for the text, while
    // a tail of 18 does not (20 > 19), so both are joined and shortened as one.
    std::string shown;
    // The tail kept whole where at least a letter of the text and the "…" fit before it.
    if (tailWidth + 2 <= room) {
        // The test above also keeps this unsigned subtraction from wrapping round.
        shown = platform::shortenedUtf8(firstLine(text), room - tailWidth) + shownTail;
    } else {
        shown = platform::shortenedUtf8(firstLine(std::string(text) + std::string(tail)), room);
    }
    out_ << kClearLine << shown << std::flush;
    passingShown_ = true;
}

void Output::line(std::string_view event, Json record, std::ostream& plain, std::string_view text) {
    if (json_) {
        Json object = Json::object();
        // The ordered JSON type keeps insertion order, so the event has to go in before the
        // record's keys to stand first.
        object["event"] = event;
        for (auto& [key, value] : record.items()) {
            object[key] = std::move(value);
        }
        // With the replace handler, bytes that are not UTF-8 come out as U+FFFD; the default
        // handler would throw on them.
        out_ << object.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    } else {
        // Needed even when plain is standard error: both streams may show on the same terminal,
        // where the message would land behind the passing row.
        clearPassing();
        plain << printable(text) << '\n' << std::flush;
    }
}

void Output::raw(std::string_view text) {
    clearPassing();
    out_ << text << std::flush;
}

void Output::listed(std::string_view event, std::string_view written, const std::function<Json()>& record,
                    std::string_view text) {
    if (!json_) {
        clearPassing();
        out_ << printable(text) << '\n';
        return;
    }
    // An empty object "{}" has two characters, and splicing it below would leave a comma before
    // the closing brace. Longer ones lose their own brace: {"id":7} under the event "entry"
    // becomes {"event":"entry","id":7}. record() is called only here, so a usable written text
    // saves building it.
    if (written.size() < 3 || !written.starts_with('{')) {
        Json object = Json::object();
        object["event"] = event;
        Json made = record();
        for (auto& [key, value] : made.items()) {
            object[key] = std::move(value);
        }
        out_ << object.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        return;
    }
    // The event's name is this program's own word: no escape needed.
    out_ << R"({"event":")" << event << "\"," << written.substr(1) << '\n';
}

void Output::flush() {
    out_ << std::flush;
}

void Output::emit(std::string_view event, Json record, std::string_view text) {
    line(event, std::move(record), out_, text);
}

void Output::warning(std::string_view message) {
    warning(text::Message{std::string(message), text::shown(message)});
}

void Output::warning(const text::Message& message) {
    Json record = Json::object();
    record["message"] = message.english;
    line("warning", std::move(record), err_,
         std::string(kErrorPrefix) +
             text::withValues(text::translated("Cli", kWarning),
                              {escaped(platform::shortenedUtf8(message.shown, kMaxWarning))}));
}

void Output::error(std::string_view message, Json record) {
    Json object = Json::object();
    object["message"] = message;
    // The record's keys follow the message; one that is itself called "message" would replace it.
    for (auto& [key, value] : record.items()) {
        object[key] = std::move(value);
    }
    line("error", std::move(object), err_, std::string(kErrorPrefix) + escaped(text::shown(message)));
}

void Output::error(const text::Message& message) {
    Json object = Json::object();
    object["message"] = message.english;
    line("error", std::move(object), err_, std::string(kErrorPrefix) + escaped(message.shown));
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, since where char is signed the bytes from 0x80 up would be
        // negative and count as below 0x20, which would break every multi-byte character.
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) {
            out += "\xEF\xBF\xBD";
        } else {
            out += c;
        }
    }
    return out;
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char hex[8];
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = platform::decodeUtf8(text, &point);
        if (length == 0) {
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text.front()));
            out += hex;
            // Only the one byte is dropped, so decoding resumes at the next and a valid character
            // after a stray byte is kept.
            text.remove_prefix(1);
            continue;
        }
        if (point == U'\n') {
            out += "\\n";
        } else if (point == U'\r') {
            out += "\\r";
        } else if (point == U'\t') {
            out += "\\t";
        } else if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) {
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(point));
            out += hex;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace kc::cli
