// File and process services shared by Linux and macOS.
#include "device/device_texts.h"
#include "device/pinned_drive_posix.h"
#include "device/volume_host.h"
#include "platform/file.h"
#include "platform/system_error_text.h"
#include "platform/unique_handle.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp, so that helpers get this program's environment.
extern char** environ;

namespace kc::device {

namespace {

using platform::lastSystemError;
using platform::systemErrorText;
using platform::UniqueHandle;

// Undoes the cast made when a descriptor was put into a FileHandle.
int fdOf(FileHandle file) {
    return static_cast<int>(file.value);
}

// Opens with close-on-exec, so that no helper started later inherits the file, and tries again
// when a signal interrupts. The mode 0666 matters only with O_CREAT and is narrowed by the umask.
// The result is a plain number that closes nothing by itself: whoever receives it must pass it to
// closeFile.
std::expected<FileHandle, CommandError> openFile(const std::string& path, int flags) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return std::unexpected(lastSystemError());
    }
    return FileHandle{static_cast<std::uintptr_t>(fd)};
}

class Pipe {
public:
    Pipe() = default;
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    // pipe() and FD_CLOEXEC rather than pipe2(), which macOS lacks; nothing else spawns meanwhile.
    bool open() {
        std::array<int, 2> fds{-1, -1};
        if (::pipe(fds.data()) != 0) {
            return false;
        }
        // Both ends are owned before the flags are set, so a failing fcntl still leaves them to be
        // closed by the destructor.
        read_.reset(fds[0]);
        write_.reset(fds[1]);
        // The child gets its ends through dup2, whose copies do not carry the flag. The originals
        // thus vanish at exec while its standard output and error stay open.
        return ::fcntl(fds[0], F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(fds[1], F_SETFD, FD_CLOEXEC) == 0;
    }
    int readEnd() const { return read_.fd(); }
    int writeEnd() const { return write_.fd(); }
    // The parent must call this after spawning: a pipe reports its end only when every write end
    // is closed, the parent's own included.
    void closeWrite() { write_.reset(); }

private:
    UniqueHandle read_;
    UniqueHandle write_;
};

// Ties destroy to the object's life, so each early return in runProgram releases the actions.
// Copying is barred because two objects would destroy the same actions.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// A helper runs in a process group of its own, so that Ctrl+C in the terminal reaches this program
// alone, which finishes the drive under way (the helper's work included) before it stops. The helper
// starts with no signal blocked and every signal at its default, whatever this program blocked or
// ignored.
class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }

    bool setUp() {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // Their dispositions cannot be changed.
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        // Each value set below takes effect only if its flag is given here. A process group of 0
        // means a new group whose number is the child's own pid.
        constexpr auto kFlags =
            static_cast<short>(POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        return posix_spawnattr_setflags(&attributes_, kFlags) == 0 &&
               posix_spawnattr_setpgroup(&attributes_, 0) == 0 &&
               posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attributes_, &all) == 0;
    }
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// Reads both pipes to their end at the same time, so that a child filling one cannot block.
void drain(Pipe& out, Pipe& err, ProgramOutput& output) {
    // Asking for POLLIN is enough to notice the end too: poll reports a hang-up in revents
    // unasked, and the read that follows then returns 0.
    std::array<pollfd, 2> fds{pollfd{out.readEnd(), POLLIN, 0}, pollfd{err.readEnd(), POLLIN, 0}};
    std::array<std::string*, 2> sinks{&output.out, &output.err};
    int openCount = 2;
    std::array<char, 4096> buffer;
    while (openCount > 0) {
        // Waits without a time limit, so this lasts until both pipes have ended, which may be
        // after the child itself is gone if a process it started still holds a write end.
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            // One read for each ready pipe in a round, of at most 4096 bytes; 10000 bytes on one
            // pipe take at least three rounds, and the other pipe gets its turn in between.
            const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll skips entries with a negative descriptor, so this retires the pipe while
                // the other goes on. The descriptor itself stays open and is closed by its Pipe. A
                // read error ends the pipe in the same way as its regular end, except EINTR, which
                // leaves it for the next round.
                fds[i].fd = -1;
                --openCount;
            }
        }
    }
}

} // namespace

// An error means the program could not be started or waited for. A program that ran and failed is
// still a result, so callers must look at exitCode. No shell is involved: arguments reach the
// program just as given.
std::expected<ProgramOutput, CommandError> SystemVolumeHost::runProgram(const ProgramCall& call,
                                                                        ChildStreams streams) {
    // The pointers refer to the strings in `call`, which must stay unchanged until the spawn
    // returns. The casts only satisfy the C signature; posix_spawnp does not write to them. By
    // convention the first entry is the program's name, and a null pointer ends the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(call.program.c_str()));
    for (const std::string& arg : call.args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    SpawnActions actions;
    Pipe out;
    Pipe err;
    const bool captured = streams == ChildStreams::Captured;
    // Captured streams go into the two pipes, and input comes from /dev/null so that a helper
    // asking a question meets the end of input and does not wait at the terminal. Otherwise the
    // child shares this program's streams and the returned texts stay empty.
    if (captured) {
        if (!out.open() || !err.open()) {
            return std::unexpected(lastSystemError());
        }
        posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(actions.get(), out.writeEnd(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(actions.get(), err.writeEnd(), STDERR_FILENO);
    }
    SpawnAttributes attributes;
    if (!attributes.setUp()) {
        return std::unexpected(CommandError{systemErrorText(EINVAL)});
    }
    pid_t pid = 0;
    // Looks the program up in PATH. The error comes back as the return value and not in errno,
    // which is why `spawned` is turned into text below and lastSystemError is not used.
    const int spawned =
        ::posix_spawnp(&pid, call.program.c_str(), actions.get(), attributes.get(), argv.data(), environ);
    if (spawned != 0) {
        return std::unexpected(CommandError{systemErrorText(spawned)});
    }
    ProgramOutput output;
    if (captured) {
        // Closed before draining: with the parent's write ends still open, drain would wait
        // forever for an end that cannot come.
        out.closeWrite();
        err.closeWrite();
        drain(out, err, output);
    }
    int status = 0;
    // Waits only after draining, since a child with more output than a pipe holds would never exit
    // while nobody reads. Waiting also clears away the finished child.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::unexpected(lastSystemError());
        }
    }
    // A child ended by a signal is reported as shells do it: signal 9 gives 128 + 9 = 137, while a
    // regular exit with 3 stays 3.
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return output;
}

void SystemVolumeHost::sleepFor(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

// The file is opened without following a link and without waiting on a pipe; how the read then gets past
// the system's cache is the system's own part (readBackOpenFile).
std::expected<std::string, CommandError> SystemVolumeHost::readBackFromDevice(const std::string& path,
                                                                              std::size_t limit) {
    const platform::UniqueHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) {
        return std::unexpected(platform::lastSystemError());
    }
    return readBackOpenFile(file, limit);
}

std::expected<FileHandle, CommandError> SystemVolumeHost::createFile(const std::string& path) {
    // A drive is foreign ground: an entry of this name may be a link that leads outside it. It is
    // removed (a link itself, never what it points to), and the file is made anew and exclusively, so
    // that no link slipped in meanwhile is followed either.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return std::unexpected(lastSystemError());
    }
    // If another entry of that name appears after the unlink, O_EXCL makes this fail with EEXIST,
    // and that error is returned.
    return openFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
}

// Neither creates nor truncates: a missing file is an error, and bytes beyond those written stay
// as they were. A link in the last place is refused.
std::expected<FileHandle, CommandError> SystemVolumeHost::openExisting(const std::string& path) {
    return openFile(path, O_WRONLY | O_NOFOLLOW);
}

// May take fewer bytes than given; the caller goes on from the returned count. The flag in
// WriteFailure is true only for EINTR, where nothing was written and the same bytes can be offered
// again.
std::expected<std::size_t, WriteFailure> SystemVolumeHost::writeSome(FileHandle file,
                                                                     std::string_view bytes) {
    const ssize_t n = ::write(fdOf(file), bytes.data(), bytes.size());
    if (n < 0) {
        // Saved first, because building the text may change errno before it is compared.
        const int code = errno;
        return std::unexpected(WriteFailure{CommandError{systemErrorText(code)}, code == EINTR});
    }
    return static_cast<std::size_t>(n);
}

// The handle is spent whatever the result and must not be used or closed again.
std::expected<void, CommandError> SystemVolumeHost::closeFile(FileHandle file) {
    // After EINTR the descriptor is already gone on Linux; closing again could hit another file.
    if (::close(fdOf(file)) != 0 && errno != EINTR) {
        return std::unexpected(lastSystemError());
    }
    return {};
}

// A missing file is an error here, unlike in createFile, which wants the name free.
std::expected<void, CommandError> SystemVolumeHost::removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        return std::unexpected(lastSystemError());
    }
    return {};
}

// rename puts the new file in place in one step, so readers of `to` see either the old or the new
// file. Once it has succeeded, an error from the folder steps below does not undo it: `to` already
// holds the new content.
std::expected<void, CommandError> SystemVolumeHost::replaceFile(const std::string& from,
                                                                const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return std::unexpected(lastSystemError());
    }
    // The rename reaches the device only with its folder.
    const std::string folder = std::filesystem::path(to).parent_path().string();
    // A bare name such as "b.txt" has an empty parent, which stands for the current folder;
    // "/mnt/a/b.txt" gives "/mnt/a".
    const UniqueHandle dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        return std::unexpected(lastSystemError());
    }
    const int synced = ::fsync(dir.fd());
    const int code = errno;
    if (synced != 0 && code != EINVAL) { // EINVAL: the file system cannot sync folders
        return std::unexpected(CommandError{systemErrorText(code)});
    }
    return {};
}

namespace {

// For calls that return a negative value and set errno. It leaves errno from the last try in
// place, so callers can read it right after. Functions that return their error code, such as
// posix_spawnp, do not fit.
template <typename Call> int retried(Call call) {
    int result = -1;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Picks out the codes taken to mean that this kind of rename is not available, as opposed to a
// failure such as EIO, which gives false. ENOTSUP and EOPNOTSUPP are the same number on Linux but
// differ on macOS, so both are listed.
bool renameUnsupported(int code) {
    return code == EXDEV || code == ENOTSUP || code == EOPNOTSUPP || code == EPERM || code == ENOSYS;
}

class PosixPinnedDrive final : public PinnedDrive {
public:
    PosixPinnedDrive(model::DriveIdentity identity, UniqueHandle folder, PosixDriveSystem system)
        : identity_(std::move(identity)), folder_(std::move(folder)), system_(std::move(system)) {}

    const std::string& root() const override { return identity_.path; }
    const model::DriveIdentity& identity() const override { return identity_; }

    std::expected<FileHandle, CommandError> createFile(std::string_view name) override {
        // The entry may be a link leading off the drive: it is removed, never followed, and the file
        // made anew and exclusively, so that no link slipped in meanwhile is followed either.
        const std::string entry(name);
        if (::unlinkat(folder_.fd(), entry.c_str(), 0) != 0 && errno != ENOENT) {
            return std::unexpected(lastSystemError());
        }
        return openAt(entry, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    }
    std::expected<FileHandle, CommandError> openExisting(std::string_view name) override {
        // O_NONBLOCK makes a named pipe without a reader fail at once with ENXIO, where a plain
        // open for writing would wait.
        return openAt(std::string(name), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    }
    std::expected<void, RenameFailure> replaceFile(std::string_view from, std::string_view to) override {
        const std::string source(from);
        const std::string target(to);
        // Both names are resolved in the same pinned folder. The flag in RenameFailure tells the
        // caller whether the rename is unavailable here or merely failed.
        if (::renameat(folder_.fd(), source.c_str(), folder_.fd(), target.c_str()) != 0) {
            const int code = errno;
            return std::unexpected(
                RenameFailure{CommandError{systemErrorText(code)}, renameUnsupported(code)});
        }
        // The rename reaches the device only with its folder.
        if (::fsync(folder_.fd()) != 0 && errno != EINVAL) { // EINVAL: the file system cannot sync folders
            // The flag is false because the rename itself worked; only its way to the device is in
            // doubt.
            return std::unexpected(RenameFailure{lastSystemError(), false});
        }
        return {};
    }
    std::expected<void, CommandError> removeFile(std::string_view name) override {
        if (::unlinkat(folder_.fd(), std::string(name).c_str(), 0) != 0) {
            return std::unexpected(lastSystemError());
        }
        return {};
    }
    std::expected<std::string, CommandError> readBackFromDevice(std::string_view name,
                                                                std::size_t limit) override {
        // Whatever took the file's place, a pipe or a link, fails here at once rather than blocking.
        auto file = openRegular(std::string(name));
        if (!file) {
            return std::unexpected(file.error());
        }
        return readBackOpenFile(*file, limit);
    }
    // Has three outcomes: nullopt when no regular file of that name can be established, a
    // SmallFile without bytes when one is there but cannot be read, and one with bytes otherwise.
    std::optional<SmallFile> readSmallFile(std::string_view name, std::size_t limit) override {
        const std::string entry(name);
        struct stat info {};
        if (::fstatat(folder_.fd(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        SmallFile file;
        // A time before 1970 is negative and is not taken over, so the field keeps its initial
        // value.
        if (info.st_mtime >= 0) {
            file.modifiedSeconds = static_cast<std::int64_t>(info.st_mtime);
        }
        // The entry may have been exchanged since fstatat looked at it. The open therefore neither
        // follows a link nor waits on a pipe, and errno below tells these cases apart: ELOOP for a
        // link, ENXIO for an entry such as a socket.
        const UniqueHandle opened(retried([&] {
            return ::openat(folder_.fd(), entry.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        }));
        if (!opened.valid()) {
            // A regular file that cannot be read is there, without its text; something else is not.
            return errno == ELOOP || errno == ENXIO ? std::nullopt : std::optional(file);
        }
        struct stat now {};
        // The time was taken from the earlier look, so the opened file must have the same inode
        // number; otherwise time and bytes could come from different files.
        if (::fstat(opened.fd(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != info.st_ino) {
            return std::nullopt;
        }
        if (auto bytes = platform::readBounded(opened, limit)) {
            file.bytes = std::move(*bytes);
        }
        return file;
    }

    bool mounted() override { return system_.mounted(); }
    std::expected<std::vector<ProgramCall>, CommandError> ejectCalls(std::string_view label) override {
        return system_.ejectCalls(label);
    }
    void release() override { folder_.reset(); }
    std::expected<std::unique_ptr<DriveLock>, CommandError> lockForWriting(const CommandError& busy) override;

private:
    std::expected<FileHandle, CommandError> openAt(const std::string& name, int flags) {
        const int fd = retried([&] { return ::openat(folder_.fd(), name.c_str(), flags | O_CLOEXEC, 0666); });
        if (fd < 0) {
            return std::unexpected(lastSystemError());
        }
        return FileHandle{static_cast<std::uintptr_t>(fd)};
    }
    std::expected<UniqueHandle, CommandError> openRegular(const std::string& name) {
        UniqueHandle file(retried([&] {
            return ::openat(folder_.fd(), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        }));
        if (!file.valid()) {
            return std::unexpected(lastSystemError());
        }
        struct stat info {};
        if (::fstat(file.fd(), &info) != 0) {
            return std::unexpected(lastSystemError());
        }
        if (!S_ISREG(info.st_mode)) {
            return std::unexpected(errorOf(platform::kNotRegularFileText));
        }
        return file;
    }

    model::DriveIdentity identity_;
    // Ties the object to the file system that was there when the drive was pinned; owned here and
    // closed by release() or the destructor.
    UniqueHandle folder_;
    PosixDriveSystem system_;
};

// Holds a flock, which belongs to the open file and ends when that is closed, also when the
// process dies. A crash therefore leaves no stale lock, even though the lock file itself stays in
// its folder.
class FileDriveLock final : public DriveLock {
public:
    explicit FileDriveLock(UniqueHandle file) : file_(std::move(file)) {}

private:
    UniqueHandle file_; // closing it lets go of the lock
};

// The lock is the drive's own root folder, opened once more: every mount of the file system, in every
// mount namespace, has that one folder, whoever opens it and whatever the environment says. Its own
// opening, so that letting go of the drive's folder and of the lock stay two steps.
std::expected<std::unique_ptr<DriveLock>, CommandError>
PosixPinnedDrive::lockForWriting(const CommandError& busy) {
    if (!folder_.valid()) {
        return std::unexpected(busy);
    }
    UniqueHandle root(
        retried([&] { return ::openat(folder_.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!root.valid()) {
        return std::unexpected(lastSystemError());
    }
    if (retried([&] { return ::flock(root.fd(), LOCK_EX | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK) {
            return std::unexpected(busy);
        }
        return std::unexpected(lastSystemError());
    }
    return std::make_unique<FileDriveLock>(std::move(root));
}

} // namespace

std::unique_ptr<PinnedDrive> makePosixPinnedDrive(model::DriveIdentity identity, UniqueHandle folder,
                                                  PosixDriveSystem system) {
    return std::make_unique<PosixPinnedDrive>(std::move(identity), std::move(folder), std::move(system));
}

// Fails if the root is a link or no folder. What it opens is whatever is mounted on top at that
// path, so the caller still has to compare it with the mount table.
std::expected<UniqueHandle, CommandError> openDriveRoot(const std::string& root) {
    UniqueHandle folder(
        retried([&] { return ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
    if (!folder.valid()) {
        return std::unexpected(lastSystemError());
    }
    return folder;
}

CommandError coveredError(std::string_view root) {
    return errorOf(text::kCovered, {root});
}

// Made on the first call, which C++ guards against concurrent callers, and shared from then on;
// callers must not delete it.
VolumeHost& systemVolumeHost() {
    static SystemVolumeHost host;
    return host;
}

} // namespace kc::device
