#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace kc::cli {

class StreamWatch;

// The exit status of a program whose output went to a pipe that was closed (`| head`): 128 plus
// SIGPIPE's number, as shells report a program that the signal stopped.
inline constexpr int kExitClosedPipe = 141;

// Watches what goes to the standard output and error streams: the first failure to write either is
// kept, and a pipe closed at the other end ends the program at once, without a word and with
// kExitClosedPipe (where the system does not stop it first with SIGPIPE). Output goes nowhere else
// meanwhile, so that the program stops between two drives, never during one.
class StandardStreams {
public:
    StandardStreams(std::ostream& out, std::ostream& err);
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;
    ~StandardStreams();

    // Flushes both streams. When either could not be written, says so on standard error (when that
    // still can be written) as "kalvorne-cli: cannot write the output: <the system's reason>" and
    // answers 1 for a program that would have ended with success; another status stays as it is.
    int finish(int status);

private:
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<StreamWatch> outWatch_;
    std::unique_ptr<StreamWatch> errWatch_;
};

} // namespace kc::cli
