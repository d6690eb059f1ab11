/*
 * Plays the operating system behind VolumeHost in memory. A test fills the public fields first,
 * hands the object to the code under test and then reads the records it left. The steps that
 * change or read back files go through step(), which counts the call and can make it fail before
 * file contents change. A file is an entry in a map from path to bytes, and a handle is a number
 * that leads back to its path. Records and counters are not reset, so a fresh host is needed for
 * each case.
 */
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device/volume_host.h"

namespace kc::device::test_support {

// Steps of the write sequence at which a failure can be injected.
enum class FileStep { Create, Write, Flush, Close, Rename, OpenExisting, Remove, ReadBack };

// An in-memory drive system: volumes, files, child programs and the clock are all scripted.
class FakeVolumeHost : public VolumeHost {
public:
    // Volume list per listing call; the last entry repeats. nullopt: drive list unavailable.
    std::vector<std::optional<std::vector<MountedVolume>>> listings{std::vector<MountedVolume>{}};
    // Empty by default: no program is offered for listing the volumes.
    std::optional<ProgramCall> listingCall;
    // Answers runProgram; left unset, a program yields a default ProgramOutput.
    std::function<std::expected<ProgramOutput, CommandError>(const ProgramCall&)> programs;
    // Calls in the order they were made; the entry at the same index in ranStreams tells how that
    // call's output was to be handled.
    std::vector<ProgramCall> ran;
    std::vector<ChildStreams> ranStreams;
    std::vector<ProgramCall> scriptedRevealCalls{ProgramCall{"explorer", {"/select,"}}};
    std::expected<std::vector<ProgramCall>, CommandError> scriptedEjectCalls = std::vector<ProgramCall>{};
    std::vector<std::chrono::milliseconds> sleeps;
    // Doubles as the index into listings and as the number passed to volumeIdOf.
    int listCount = 0;

    std::map<std::string, std::string> files;
    // A step fails on its n-th call (1-based) with "<step> failed".
    std::map<FileStep, int> failAt;
    // Calls made so far for each step, failed ones included.
    std::map<FileStep, int> calls;
    std::size_t writeLimit = SIZE_MAX; // bytes accepted per writeSome call
    int interruptions = 0;             // leading writeSome calls that report an interruption
    // Handles opened and not yet closed; empty at the end means that none was left open.
    std::set<std::uintptr_t> openHandles;
    // What the medium holds where it differs from what was written (a failing drive), by path.
    std::map<std::string, std::string> onMedium;
    // The limit asked for at each read-back, recorded even when that read-back is made to fail.
    std::vector<std::size_t> readBackLimits;
    // Paths that are something other than a regular file (a folder, a link), and modification times.
    std::set<std::string> notRegular;
    std::map<std::string, std::int64_t> modified;
    // The volume id of the drive pinned at a root, by the number of listings so far; none by default.
    std::function<std::optional<std::string>(const std::string& root, int listCount)> volumeIdOf;

    // As volumeIdOf also gets the number of listings, a test can let another drive appear at the
    // same root between two listings.
    model::DriveIdentity pathIdentity(const std::string& root) override {
        return model::DriveIdentity{root, volumeIdOf ? volumeIdOf(root, listCount) : std::nullopt,
                                    std::nullopt};
    }

    std::optional<std::vector<MountedVolume>> listVolumes() override {
        // With two listings the calls read entries 0, 1, 1, 1 and so on. listings needs at least
        // one entry, since size() - 1 would wrap around on an empty one.
        const std::size_t index =
            std::min<std::size_t>(static_cast<std::size_t>(listCount), listings.size() - 1);
        ++listCount;
        return listings[index];
    }
    std::optional<ProgramCall> volumeListingCall() override { return listingCall; }
    std::expected<ProgramOutput, CommandError> runProgram(const ProgramCall& call,
                                                          ChildStreams streams) override {
        // Recorded before it is answered, so a call that fails is in the record too.
        ran.push_back(call);
        ranStreams.push_back(streams);
        if (!programs) {
            return ProgramOutput{};
        }
        return programs(call);
    }
    std::expected<std::vector<ProgramCall>, CommandError> ejectCalls(const std::string&,
                                                                     std::string_view) override {
        return scriptedEjectCalls;
    }
    std::vector<ProgramCall> revealCalls(const std::string& path) override {
        std::vector<ProgramCall> result = scriptedRevealCalls;
        for (ProgramCall& call : result) {
            // A scripted reveal call needs at least one argument for the path to be joined to.
            call.args.back() += path;
        }
        return result;
    }
    void sleepFor(std::chrono::milliseconds duration) override { sleeps.push_back(duration); }

    std::expected<FileHandle, CommandError> createFile(const std::string& path) override {
        if (auto failed = step(FileStep::Create)) {
            return std::unexpected(*failed);
        }
        // Creating a path that exists empties it, as opening a file with truncation does.
        files[path].clear();
        return open(path);
    }
    std::expected<FileHandle, CommandError> openExisting(const std::string& path) override {
        if (auto failed = step(FileStep::OpenExisting)) {
            return std::unexpected(*failed);
        }
        if (!files.contains(path)) {
            return std::unexpected(CommandError{"missing " + path});
        }
        return open(path);
    }
    std::expected<std::size_t, WriteFailure> writeSome(FileHandle file, std::string_view bytes) override {
        // Interruptions are used up before step() counts anything. With two of them and failAt set
        // to 1 for Write, the third call is the one that fails.
        if (interruptions > 0) {
            --interruptions;
            return std::unexpected(WriteFailure{CommandError{"interrupted"}, true});
        }
        if (auto failed = step(FileStep::Write)) {
            return std::unexpected(WriteFailure{*failed, false});
        }
        // Makes short writes: with a limit of 4, ten bytes need three calls that take 4, 4 and 2.
        const std::size_t n = std::min(bytes.size(), writeLimit);
        files[handles_.at(file.value)].append(bytes.substr(0, n));
        return n;
    }
    std::expected<void, CommandError> flushToDevice(FileHandle) override {
        if (auto failed = step(FileStep::Flush)) {
            return std::unexpected(*failed);
        }
        return {};
    }
    std::expected<void, CommandError> closeFile(FileHandle file) override {
        // The handle counts as released even when the close is made to fail.
        openHandles.erase(file.value);
        if (auto failed = step(FileStep::Close)) {
            return std::unexpected(*failed);
        }
        return {};
    }
    std::expected<void, CommandError> replaceFile(const std::string& from, const std::string& to) override {
        if (auto failed = step(FileStep::Rename)) {
            return std::unexpected(*failed);
        }
        // Takes the place of a file already at the target, as a rename does; at() throws when the
        // source does not exist.
        files[to] = files.at(from);
        files.erase(from);
        return {};
    }
    std::expected<void, CommandError> removeFile(const std::string& path) override {
        if (auto failed = step(FileStep::Remove)) {
            return std::unexpected(*failed);
        }
        // Removing a path that does not exist succeeds.
        files.erase(path);
        return {};
    }

    std::expected<std::string, CommandError> readBackFromDevice(const std::string& path,
                                                                std::size_t limit) override {
        readBackLimits.push_back(limit);
        if (auto failed = step(FileStep::ReadBack)) {
            return std::unexpected(*failed);
        }
        // Bytes set in onMedium win over what was written, which is how a test makes the read-back
        // differ from the write.
        const auto medium = onMedium.find(path);
        const std::string& bytes = medium != onMedium.end() ? medium->second : files.at(path);
        return bytes.substr(0, limit);
    }
    std::optional<SmallFile> readSmallFile(const std::string& path, std::size_t limit) override {
        const auto file = files.find(path);
        // A missing path and one that is no regular file give the same answer. A file above the
        // limit still yields a SmallFile, with its time but without its content. This read is not
        // counted as a step.
        if (file == files.end() || notRegular.contains(path)) {
            return std::nullopt;
        }
        const auto time = modified.find(path);
        return SmallFile{file->second.size() <= limit ? std::optional(file->second) : std::nullopt,
                         time != modified.end() ? std::optional(time->second) : std::nullopt};
    }

private:
    std::optional<CommandError> step(FileStep which) {
        const int n = ++calls[which];
        const auto it = failAt.find(which);
        // Equality makes the failure happen once: with failAt 2 the second call fails, the first
        // and third go through. The message carries the step's position in FileStep, so Flush
        // gives "step 2 failed".
        if (it != failAt.end() && it->second == n) {
            return CommandError{"step " + std::to_string(static_cast<int>(which)) + " failed"};
        }
        return std::nullopt;
    }
    FileHandle open(const std::string& path) {
        // Counting starts at 1, so the value 0 does not stand for an open file.
        const std::uintptr_t id = ++nextHandle_;
        handles_[id] = path;
        openHandles.insert(id);
        return FileHandle{id};
    }
    std::map<std::uintptr_t, std::string> handles_;
    std::uintptr_t nextHandle_ = 0;
};

inline MountedVolume volume(std::string root, std::optional<std::string> label) {
    return MountedVolume{std::move(root), std::move(label)};
}

} // namespace kc::device::test_support
