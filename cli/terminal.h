#pragma once

namespace kc::cli {

// True when standard output goes to a terminal rather than to a file or a pipe.
bool standardOutputIsTerminal();

} // namespace kc::cli
