/*
 * Puts a watching buffer between each of the two output streams and the buffer it had before, so
 * that a failed write leaves the system's reason behind. Writes pass through the watches while the
 * object lives, finish turns a kept reason into a message and an exit status, and the destructor
 * puts the old buffers back. Both streams must outlive the object.
 */
#include "cli/standard_streams.h"

#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>

#include "cli/cli_text.h"
#include "platform/system_error_text.h"

namespace kc::cli {

namespace {

constexpr std::string_view kCannotWrite = KC_TRANSLATABLE("Cli", "cannot write the output: %1");

} // namespace

// Passes everything on to the stream's own buffer and keeps the error code of the first failure.
class StreamWatch final : public std::streambuf {
public:
    explicit StreamWatch(std::streambuf* inner) : inner_(inner) {}

    std::streambuf* inner() const { return inner_; }
    // The system's reason for the first failure; empty while there was none.
    const std::string& error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        // An eof argument means there is no character to write; not_eof answers success, since
        // returning eof would report a failure.
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        if (traits_type::eq_int_type(inner_->sputc(traits_type::to_char_type(c)), traits_type::eof())) {
            failed();
            return traits_type::eof();
        }
        return c;
    }
    std::streamsize xsputn(const char_type* text, std::streamsize count) override {
        const std::streamsize written = inner_->sputn(text, count);
        // A short count is how a stream buffer reports failure here.
        if (written < count) {
            failed();
        }
        return written;
    }
    int sync() override {
        if (inner_->pubsync() != 0) {
            failed();
            return -1;
        }
        return 0;
    }

private:
    void failed() {
        // Read first, before another call can change the system's last error.
        const int code = platform::lastSystemErrorCode();
        if (platform::isClosedPipe(code)) {
            // Whoever read the output has gone: nothing more of it is wanted, not even a message.
            std::_Exit(kExitClosedPipe);
        }
        if (error_.empty()) {
            error_ = code != 0 ? platform::systemErrorText(code) : std::string(platform::kWriteZeroText);
        }
    }

    std::streambuf* inner_;
    std::string error_;
};

StandardStreams::StandardStreams(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), outWatch_(std::make_unique<StreamWatch>(out.rdbuf())),
      errWatch_(std::make_unique<StreamWatch>(err.rdbuf())) {
    out_.rdbuf(outWatch_.get());
    err_.rdbuf(errWatch_.get());
}

StandardStreams::~StandardStreams() {
    // The watches are freed after this body, so the streams must let go of them here or a later
    // flush would use freed memory.
    out_.rdbuf(outWatch_->inner());
    err_.rdbuf(errWatch_->inner());
}

int StandardStreams::finish(int status) {
    // Buffered text may fail only now, so both flushes come before the look at the errors.
    out_.flush();
    err_.flush();
    // Standard output's reason goes first when both failed.
    const std::string& error = outWatch_->error().empty() ? errWatch_->error() : outWatch_->error();
    if (error.empty()) {
        return status;
    }
    if (errWatch_->error().empty()) {
        err_ << "kalvorne-cli: " << text::withValues(text::translated("Cli", kCannotWrite), {error}) << '\n'
             << std::flush;
    }
    return status == 0 ? 1 : status;
}

} // namespace kc::cli
