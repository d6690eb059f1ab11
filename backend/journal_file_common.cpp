#include "backend/journal_file.h"

#include <array>

namespace kc::backend {

void LineSplitter::feed(std::string_view chunk) {
    while (!chunk.empty()) {
        const std::size_t end = chunk.find('\n');
        const std::string_view piece = chunk.substr(0, end);
        if (!tooLong_) {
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

LockedFile::~LockedFile() {
    if (locked_) {
        platform::unlockFile(file_);
    }
}

std::expected<void, CommandError> LockedFile::open(const std::filesystem::path& path,
                                                   platform::FileAccess access, platform::LockMode mode,
                                                   bool* missing) {
    auto opened = platform::openRegularFile(path, access, platform::FollowLinks::Yes);
    if (!opened) {
        const platform::OpenProblem problem = opened.error().problem;
        if (missing != nullptr) {
            *missing = problem == platform::OpenProblem::Missing;
        }
        if (problem == platform::OpenProblem::Folder || problem == platform::OpenProblem::NotRegular) {
            return std::unexpected(CommandError{notRegularFileText(path)});
        }
        return std::unexpected(opened.error().error);
    }
    file_ = std::move(*opened);
    if (auto locked = platform::lockFile(file_, mode); !locked) {
        return std::unexpected(locked.error().error);
    }
    locked_ = true;
    return {};
}

std::expected<bool, CommandError> readLines(const std::filesystem::path& path, std::size_t maxLineBytes,
                                            const LineVisitor& visit) {
    LockedFile file;
    bool missing = false;
    if (auto opened = file.open(path, platform::FileAccess::Read, platform::LockMode::Shared, &missing);
        !opened) {
        if (missing) {
            return false;
        }
        return std::unexpected(opened.error());
    }
    LineSplitter lines(maxLineBytes, visit);
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        auto count = platform::readSome(file.handle(), buffer);
        if (!count) {
            return std::unexpected(count.error());
        }
        if (*count == 0) {
            break;
        }
        lines.feed(std::string_view(buffer.data(), *count));
    }
    lines.finish();
    return true;
}

} // namespace kc::backend
