/*
 * Turns chunks that may break off anywhere into whole lines: feed gathers pieces until a line feed
 * arrives, and finish hands over an unended last line.
 */
#include "backend/journal_file.h"

namespace kc::backend {

void LineSplitter::feed(std::string_view chunk) {
    while (!chunk.empty()) {
        const std::size_t end = chunk.find('\n');
        const std::string_view piece = chunk.substr(0, end);
        if (!tooLong_) {
            // The line feed does not count towards the limit, and a line of exactly maxLineBytes_
            // bytes still passes.
            if (line_.size() + piece.size() > maxLineBytes_) {
                tooLong_ = true;
                line_.clear();
                line_.shrink_to_fit();
            } else {
                line_.append(piece);
            }
        }
        if (end == std::string_view::npos) {
            return;
        }
        visit_(tooLong_ ? std::nullopt : std::optional<std::string_view>(line_));
        line_.clear();
        tooLong_ = false;
        chunk.remove_prefix(end + 1);
    }
}

void LineSplitter::finish() {
    if (tooLong_ || !line_.empty()) {
        visit_(tooLong_ ? std::nullopt : std::optional<std::string_view>(line_));
    }
    line_.clear();
    tooLong_ = false;
}

} // namespace kc::backend
