#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/drive_identity.h"
#include "platform/command_error.h"

namespace kc::device {

using platform::CommandError;
using platform::errorOf;
using platform::ErrorValue;

// One mounted drive as the system lists it. `label` is empty (nullopt) when it could not be read, as
// for a card reader without a card; such drives are left out of every match.
struct MountedVolume {
    std::string root;
    std::optional<std::string> label;
};

struct ProgramOutput {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// A program and its arguments, passed to the child as an argument vector, never through a shell.
struct ProgramCall {
    std::string program;
    std::vector<std::string> args;
    // The exit statuses that mean the program did what was asked. Most say so with 0; Explorer ends with
    // 1 after it has opened the folder asked for.
    std::vector<int> successExitCodes{0};
    bool operator==(const ProgramCall&) const = default;
    bool succeeded(const ProgramOutput& output) const;
};

enum class ChildStreams {
    Captured,  // stdin from nothing, stdout and stderr captured in full
    Inherited, // the toolkit's own standard streams
};

// An open file of a VolumeHost; its meaning belongs to the host that opened it.
struct FileHandle {
    std::uintptr_t value = 0;
};

struct WriteFailure {
    CommandError error;
    bool interrupted = false; // the call may simply be repeated
};

// A regular file found at a path, read within a size limit.
struct SmallFile {
    // The whole content; nullopt when it is larger than the limit or could not be read.
    std::optional<std::string> bytes;
    // Last modification, whole seconds since 1970 (UTC); nullopt when unknown or before 1970.
    std::optional<std::int64_t> modifiedSeconds;
};

struct RenameFailure {
    CommandError error;
    // The file system cannot rename over a file at all; every other failure may mean the drive is gone.
    bool unsupported = false;
};

// The points of a write between which the system may change under it; tests act there.
enum class DriveStep { TemporaryWritten, BeforeReadBack, EjectRequested };

// Held while one program writes a drive; let go when it is destroyed.
class DriveLock {
public:
    virtual ~DriveLock() = default;
};

// One drive, held from the moment a command has found it until the command ends: every file step goes
// to this drive and no other, whatever is mounted over its folder, unmounted or plugged in meanwhile.
// File names are names at the drive's top level.
class PinnedDrive {
public:
    virtual ~PinnedDrive() = default;
    // The folder at which the drive was found.
    virtual const std::string& root() const = 0;
    // The drive as the system named it when it was found.
    virtual const model::DriveIdentity& identity() const = 0;

    virtual std::expected<FileHandle, CommandError> createFile(std::string_view name) = 0;
    virtual std::expected<FileHandle, CommandError> openExisting(std::string_view name) = 0;
    // Renames `from` over `to` and makes the rename durable.
    virtual std::expected<void, RenameFailure> replaceFile(std::string_view from, std::string_view to) = 0;
    virtual std::expected<void, CommandError> removeFile(std::string_view name) = 0;
    // As VolumeHost::readBackFromDevice; a pipe or link in the file's place fails at once.
    virtual std::expected<std::string, CommandError> readBackFromDevice(std::string_view name,
                                                                        std::size_t limit) = 0;
    virtual std::optional<SmallFile> readSmallFile(std::string_view name, std::size_t limit) = 0;

    // Whether this drive is still mounted, whatever else is.
    virtual bool mounted() = 0;
    // The programs that eject this drive.
    virtual std::expected<std::vector<ProgramCall>, CommandError> ejectCalls(std::string_view label) = 0;
    // Lets go of the drive so that the system can unmount it; mounted() still answers afterwards.
    virtual void release() = 0;
    // The one-writer lock, held by the drive itself rather than by anything of this program's user or
    // environment: two programs, two users, root and a user all see each other's. Fails with `busy`
    // while another one holds it.
    virtual std::expected<std::unique_ptr<DriveLock>, CommandError>
    lockForWriting(const CommandError& busy) = 0;

    // Called at each DriveStep; empty but in tests.
    std::function<void(DriveStep)> onStep;
    // The one-writer lock, once taken; kept until the drive is let go of (it may hold the drive busy too).
    std::unique_ptr<DriveLock> lock;

    void reached(DriveStep step) {
        if (onStep) {
            onStep(step);
        }
    }
};

// Everything device access needs of the operating system. One implementation per OS
// (volume_host_<os>.cpp); tests substitute their own.
class VolumeHost {
public:
    virtual ~VolumeHost() = default;

    // The mounted drives in the system's order, or nullopt when the drive list itself is unavailable.
    virtual std::optional<std::vector<MountedVolume>> listVolumes() = 0;
    // The host's shell listing of drive letters and labels, used when the drive list is unavailable.
    virtual std::optional<ProgramCall> volumeListingCall() = 0;
    // Runs a program found by the platform's usual search and waits for it. Fails with the system
    // error text when it cannot be started.
    virtual std::expected<ProgramOutput, CommandError> runProgram(const ProgramCall& call,
                                                                  ChildStreams streams) = 0;
    // The programs that ask the system to eject the drive at `root`, run one after the other.
    virtual std::expected<std::vector<ProgramCall>, CommandError> ejectCalls(const std::string& root,
                                                                             std::string_view label) = 0;
    // The ways to show `path` selected in the file manager, tried in order until one succeeds.
    virtual std::vector<ProgramCall> revealCalls(const std::string& path) = 0;
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;

    // Files, by UTF-8 path. createFile always makes a new regular file: whatever has the name (a file,
    // or a link, which is never followed) is removed first and the file created exclusively.
    // openExisting does not truncate and does not follow a link either.
    virtual std::expected<FileHandle, CommandError> createFile(const std::string& path) = 0;
    virtual std::expected<FileHandle, CommandError> openExisting(const std::string& path) = 0;
    virtual std::expected<std::size_t, WriteFailure> writeSome(FileHandle file, std::string_view bytes) = 0;
    virtual std::expected<void, CommandError> flushToDevice(FileHandle file) = 0;
    virtual std::expected<void, CommandError> closeFile(FileHandle file) = 0;
    // Renames `from` over `to`, replacing an existing `to`, and makes the rename durable.
    virtual std::expected<void, CommandError> replaceFile(const std::string& from, const std::string& to) = 0;
    virtual std::expected<void, CommandError> removeFile(const std::string& path) = 0;
    // Reads at most `limit` bytes of `path` from the storage device itself, not from the system's
    // cache, after making sure nothing written is still held back; this is what a later reader sees.
    virtual std::expected<std::string, CommandError> readBackFromDevice(const std::string& path,
                                                                        std::size_t limit) = 0;
    // The regular file at `path`, or nullopt when there is none there (nothing, a folder, a device, a
    // symbolic link, which is never followed). Reads at most `limit` bytes and never blocks on a pipe.
    virtual std::optional<SmallFile> readSmallFile(const std::string& path, std::size_t limit) = 0;

    // Holds the drive mounted at `root`. Fails when no drive is mounted there, or another file system
    // covers the folder. The default holds it by its path, through the services above, named as
    // pathIdentity() names it, and takes no lock.
    virtual std::expected<std::unique_ptr<PinnedDrive>, CommandError> pinDrive(const std::string& root);
    virtual model::DriveIdentity pathIdentity(const std::string& root);
    // Takes `drive` for this program's write (PinnedDrive::lockForWriting); tests act here.
    virtual std::expected<std::unique_ptr<DriveLock>, CommandError> lockDrive(PinnedDrive& drive,
                                                                              const CommandError& busy);
};

// The running system. Its members are virtual so that tests can replace single services (the
// sleep, the drive list) and keep the real rest.
class SystemVolumeHost : public VolumeHost {
public:
    std::optional<std::vector<MountedVolume>> listVolumes() override;
    std::optional<ProgramCall> volumeListingCall() override;
    std::expected<ProgramOutput, CommandError> runProgram(const ProgramCall& call,
                                                          ChildStreams streams) override;
    std::expected<std::vector<ProgramCall>, CommandError> ejectCalls(const std::string& root,
                                                                     std::string_view label) override;
    std::vector<ProgramCall> revealCalls(const std::string& path) override;
    void sleepFor(std::chrono::milliseconds duration) override;

    std::expected<FileHandle, CommandError> createFile(const std::string& path) override;
    std::expected<FileHandle, CommandError> openExisting(const std::string& path) override;
    std::expected<std::size_t, WriteFailure> writeSome(FileHandle file, std::string_view bytes) override;
    std::expected<void, CommandError> flushToDevice(FileHandle file) override;
    std::expected<void, CommandError> closeFile(FileHandle file) override;
    std::expected<void, CommandError> replaceFile(const std::string& from, const std::string& to) override;
    std::expected<void, CommandError> removeFile(const std::string& path) override;
    std::expected<std::string, CommandError> readBackFromDevice(const std::string& path,
                                                                std::size_t limit) override;
    std::optional<SmallFile> readSmallFile(const std::string& path, std::size_t limit) override;
    std::expected<std::unique_ptr<PinnedDrive>, CommandError> pinDrive(const std::string& root) override;
};

VolumeHost& systemVolumeHost();

} // namespace kc::device
