/*
 * Appends journal lines and reads them back in either direction. An append locks the file
 * exclusively, looks at its size and last byte, and leaves the write itself to writeAtEnd. Both
 * readers go through openForReading, which fixes the size under a short shared lock; they then
 * read no further than that size, so lines appended later are not seen. Text handed to a visitor
 * points into a buffer that is reused, so the visitor must copy what it wants to keep.
 */
#include "backend/journal_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace kc::backend {

// A line may be spread over several chunks, so its pieces gather in line_ until a line feed
// arrives. With a limit of 5, the chunks "abc" and "def\ngh\n" give nullopt (3 + 3 bytes is over
// 5) and then "gh". A line of exactly the limit still passes.
void LineSplitter::feed(std::string_view chunk) {
    while (!chunk.empty()) {
        const std::size_t end = chunk.find('\n');
        const std::string_view piece = chunk.substr(0, end);
        if (!tooLong_) {
            if (line_.size() + piece.size() > maxLineBytes_) {
                // From here the rest of this line is ignored up to its line feed, and the memory
                // gathered so far is given back.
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

// Needed after the last chunk: a last line without a line feed is still held in line_ and would be
// lost. After a final line feed there is nothing left, so no empty line is made up.
void LineSplitter::finish() {
    if (tooLong_ || !line_.empty()) {
        visit_(tooLong_ ? std::nullopt : std::optional<std::string_view>(line_));
    }
    line_.clear();
    tooLong_ = false;
}

LockedFile::~LockedFile() {
    unlock();
}

void LockedFile::unlock() {
    // The flag makes a second call harmless: openForReading unlocks early, and the destructor
    // calls this again.
    if (locked_) {
        platform::unlockFile(file_);
        locked_ = false;
    }
}

std::expected<void, CommandError> LockedFile::open(const std::filesystem::path& path,
                                                   platform::FileAccess access, platform::LockMode mode,
                                                   bool* missing) {
    auto opened = platform::openRegularFile(path, access, platform::FollowLinks::No);
    if (!opened) {
        const platform::OpenProblem problem = opened.error().problem;
        // Set only when the open itself fails. If the lock fails later, *missing keeps the
        // caller's value, so callers start it at false.
        if (missing != nullptr) {
            *missing = problem == platform::OpenProblem::Missing;
        }
        // A link refused is told as what it is, not as the system's word for a loop of links.
        const auto entry =
            problem == platform::OpenProblem::Other ? platform::entryFacts(path) : std::nullopt;
        if (problem == platform::OpenProblem::Folder || problem == platform::OpenProblem::NotRegular ||
            (entry && !entry->regularFile)) {
            return std::unexpected(CommandError{notRegularFileText(path)});
        }
        return std::unexpected(opened.error().error);
    }
    // The handle is stored before locking. If the lock fails, locked_ stays false and the
    // destructor does not unlock what was never locked.
    file_ = std::move(*opened);
    if (auto locked = platform::lockFile(file_, mode); !locked) {
        return std::unexpected(locked.error().error);
    }
    locked_ = true;
    return {};
}

std::expected<bool, CommandError> endsWithLineFeed(const platform::UniqueHandle& file) {
    const auto size = platform::fileSize(file);
    if (!size) {
        return std::unexpected(size.error());
    }
    // An empty file counts as whole, so the first line written to it gets no line feed in front.
    // This also keeps *size - 1 below from wrapping around.
    if (*size == 0) {
        return true;
    }
    char last = 0;
    const auto count = platform::readAt(file, *size - 1, std::span(&last, 1));
    if (!count) {
        return std::unexpected(count.error());
    }
    return *count == 1 && last == '\n';
}

// With "a\nb" in the file and "c\n" to append, the size is 3 and the last byte is no line feed, so
// "\nc\n" is written in one piece; if that fails, the file is cut back to 3 bytes. The lock is
// held until the function returns, which covers the check, the write and the flush.
std::expected<void, CommandError> appendWholeLine(const std::filesystem::path& path, std::string_view line) {
    LockedFile file;
    if (auto opened = file.open(path, platform::FileAccess::AppendOrCreate, platform::LockMode::Exclusive);
        !opened) {
        return opened;
    }
    // Read only once the lock is held: this is the size a failed write cuts back to, and an older
    // value could cut off another program's line.
    const auto size = platform::fileSize(file.handle());
    if (!size) {
        return std::unexpected(size.error());
    }
    const auto whole = endsWithLineFeed(file.handle());
    if (!whole) {
        return std::unexpected(whole.error());
    }
    // A torn last line gets its line feed in the same write, so that nothing can come between the two.
    return writeAtEnd(file.handle(), *whole ? std::string(line) : "\n" + std::string(line), *size);
}

namespace {

// Opens the file for reading and answers the size that was whole when it was opened: the shared lock
// waits for an append under way, and is let go at once.
std::expected<std::optional<std::uint64_t>, CommandError> openForReading(const std::filesystem::path& path,
                                                                         LockedFile& file) {
    bool missing = false;
    if (auto opened = file.open(path, platform::FileAccess::Read, platform::LockMode::Shared, &missing);
        !opened) {
        // A missing file is a success with no size, which the readers turn into false; other
        // failures stay errors.
        if (missing) {
            return std::nullopt;
        }
        return std::unexpected(opened.error());
    }
    // The size must be taken before the unlock, or it could take in half of a line that another
    // program is just appending.
    auto size = platform::fileSize(file.handle());
    file.unlock();
    if (!size) {
        return std::unexpected(size.error());
    }
    return *size;
}

constexpr std::size_t kBlockBytes = 64 * 1024;

} // namespace

std::expected<bool, CommandError> readLines(const std::filesystem::path& path, std::size_t maxLineBytes,
                                            const LineVisitor& visit) {
    LockedFile file;
    const auto opened = openForReading(path, file);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    const std::optional<std::uint64_t> size = *opened;
    if (!size) {
        return false;
    }
    LineSplitter lines(maxLineBytes, visit);
    std::vector<char> buffer(kBlockBytes);
    for (std::uint64_t at = 0; at < *size;) {
        // A file of 100000 bytes is read as 65536 and then 34464 bytes. A read may give fewer
        // bytes than wanted, so the position moves on by what really came.
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), *size - at));
        auto count = platform::readAt(file.handle(), at, std::span(buffer.data(), wanted));
        if (!count) {
            return std::unexpected(count.error());
        }
        if (*count == 0) {
            break; // cut short by someone else meanwhile
        }
        lines.feed(std::string_view(buffer.data(), *count));
        at += *count;
    }
    lines.finish();
    return true;
}

// Blocks are taken from the end: for 100000 bytes first those from 34464 on, then those from 0.
// Within a block the line feeds are searched from the right, and what is left before the first one
// waits in the tail for the block before it.
std::expected<bool, CommandError> readLinesBackward(const std::filesystem::path& path,
                                                    std::size_t maxLineBytes,
                                                    const BackwardLineVisitor& visit) {
    LockedFile file;
    const auto opened = openForReading(path, file);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    const std::optional<std::uint64_t> size = *opened;
    if (!size) {
        return false;
    }
    std::vector<char> buffer(kBlockBytes);
    // The end of the line being gathered: bytes after the last line feed found so far, in file order.
    std::string tail;
    bool tooLong = false;
    bool atFileEnd = true;
    // Hands over one line made of `head` and the tail; the empty piece after a final line feed is none.
    const auto emit = [&](std::string_view head) {
        // For "a\nb\n" the first call gets the empty piece after the last line feed and skips it;
        // then come "b" and "a". The test of tooLong is needed because an overlong line has had
        // its tail cleared and would look empty too.
        const bool skip = atFileEnd && !tooLong && head.empty() && tail.empty();
        atFileEnd = false;
        bool more = true;
        if (!skip) {
            if (tooLong || head.size() + tail.size() > maxLineBytes) {
                more = visit(std::nullopt);
            } else if (tail.empty()) {
                more = visit(head);
            } else {
                // The head lies before the tail in the file, so it goes in front.
                tail.insert(0, head);
                more = visit(std::string_view(tail));
            }
        }
        tail.clear();
        tooLong = false;
        return more;
    };
    std::uint64_t end = *size;
    while (end > 0) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), end));
        const std::uint64_t start = end - count;
        std::size_t filled = 0;
        // The block has to be full before it is searched, as a gap would join bytes that are not
        // neighbours in the file.
        while (filled < count) {
            auto read = platform::readAt(file.handle(), start + filled,
                                         std::span(buffer.data() + filled, count - filled));
            if (!read) {
                return std::unexpected(read.error());
            }
            // Unlike in readLines this is an error: the end is read first, so missing bytes would
            // leave a hole in the lines.
            if (*read == 0) {
                return std::unexpected(CommandError{"the file was cut short while it was read"});
            }
            filled += *read;
        }
        std::string_view block(buffer.data(), count);
        for (std::size_t feed = block.rfind('\n'); feed != std::string_view::npos; feed = block.rfind('\n')) {
            if (!emit(block.substr(feed + 1))) {
                // True only says that the file was there, also when the visitor stopped early.
                return true;
            }
            block = block.substr(0, feed);
        }
        // The rest belongs to a line that began in an earlier block.
        if (!tooLong) {
            // Keeps the tail within the limit however many blocks a line covers; after that only
            // the flag is carried on.
            if (block.size() + tail.size() > maxLineBytes) {
                tooLong = true;
                tail.clear();
                tail.shrink_to_fit();
            } else {
                tail.insert(0, block);
            }
        }
        end = start;
    }
    if (tooLong || !tail.empty()) {
        emit({});
    }
    return true;
}

} // namespace kc::backend
