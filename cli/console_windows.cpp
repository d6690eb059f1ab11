#include "cli/console.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string_view>

#include <windows.h>

#include <shellapi.h>

#include "platform/wide_text_windows.h"

namespace kc::cli {

namespace {

// The one terminal sequence the program writes: erase from the cursor to the end of the line.
constexpr std::string_view kEraseLine = "\x1b[K";

// How much of `text` can go out now: up to its last whole UTF-8 character and, where the erase sequence
// is carried out here, not into a start of that sequence that its next bytes may complete.
std::size_t completeLength(std::string_view text, bool holdEraseStart) {
    std::size_t end = text.size();
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) {
            end = text.size() - back;
        }
        break;
    }
    if (holdEraseStart) {
        for (std::size_t part = kEraseLine.size() - 1; part > 0; --part) {
            if (text.substr(0, end).ends_with(kEraseLine.substr(0, part))) {
                return end - part;
            }
        }
    }
    return end;
}

// Text for a console, written as UTF-16. The console is asked to read virtual-terminal sequences; where
// it cannot (before Windows 10), the erase sequence is done with the console's own calls instead.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {
        DWORD mode = 0;
        if (GetConsoleMode(console_, &mode)) {
            originalMode_ = mode;
            if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
                virtualTerminal_ = true;
            } else if (SetConsoleMode(console_, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
                virtualTerminal_ = true;
                modeChanged_ = true;
            }
        }
    }
    ~ConsoleBuffer() override {
        writeComplete();
        if (modeChanged_) {
            SetConsoleMode(console_, originalMode_);
        }
    }
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending_ += traits_type::to_char_type(c);
            if (pending_.size() >= kChunk) {
                writeComplete();
            }
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        if (pending_.size() >= kChunk) {
            writeComplete();
        }
        return count;
    }
    int sync() override { return writeComplete() ? 0 : -1; }

private:
    static constexpr std::size_t kChunk = 4096;

    bool writeComplete() {
        const std::size_t end = completeLength(pending_, !virtualTerminal_);
        std::string_view text(pending_.data(), end);
        bool written = true;
        while (!text.empty()) {
            const std::size_t erase = virtualTerminal_ ? std::string_view::npos : text.find(kEraseLine);
            written = write(text.substr(0, erase)) && written;
            if (erase == std::string_view::npos) {
                break;
            }
            written = eraseToLineEnd() && written;
            text.remove_prefix(erase + kEraseLine.size());
        }
        pending_.erase(0, end);
        return written;
    }

    bool write(std::string_view text) const {
        const std::wstring wide = platform::wideFromUtf8(text);
        std::wstring_view rest(wide);
        while (!rest.empty()) {
            // Pieces of a size every console takes, never splitting a surrogate pair.
            std::size_t piece = std::min<std::size_t>(rest.size(), 8192);
            if (piece < rest.size() && rest[piece - 1] >= 0xD800 && rest[piece - 1] <= 0xDBFF) {
                --piece;
            }
            DWORD done = 0;
            if (!WriteConsoleW(console_, rest.data(), static_cast<DWORD>(piece), &done, nullptr) ||
                done == 0) {
                return false;
            }
            rest.remove_prefix(done);
        }
        return true;
    }

    // Blanks from the cursor to the end of its line; the cursor stays where it is.
    bool eraseToLineEnd() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!GetConsoleScreenBufferInfo(console_, &info)) {
            return false;
        }
        const DWORD blanks = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
        DWORD filled = 0;
        return FillConsoleOutputCharacterW(console_, L' ', blanks, info.dwCursorPosition, &filled) != 0;
    }

    HANDLE console_;
    DWORD originalMode_ = 0;
    bool virtualTerminal_ = false;
    bool modeChanged_ = false;
    std::string pending_;
};

// The stream for one standard handle: the console's own while it is a console, else `redirected`.
class StandardStream {
public:
    StandardStream(DWORD which, std::ostream& redirected) : stream_(&redirected) {
        const HANDLE handle = GetStdHandle(which);
        DWORD mode = 0;
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
            buffer_.emplace(handle);
            console_.emplace(&*buffer_);
            stream_ = &*console_;
        }
    }
    std::ostream& stream() { return *stream_; }

private:
    std::optional<ConsoleBuffer> buffer_;
    std::optional<std::ostream> console_;
    std::ostream* stream_;
};

} // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    // The narrow arguments are in the ANSI code page, which has no room for most names.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        args.push_back(platform::utf8FromWide(wide[i]));
    }
    LocalFree(wide);
    return args;
}

std::ostream& standardOutput() {
    static StandardStream stream(STD_OUTPUT_HANDLE, std::cout);
    return stream.stream();
}

std::ostream& standardError() {
    static StandardStream stream(STD_ERROR_HANDLE, std::cerr);
    return stream.stream();
}

} // namespace kc::cli
