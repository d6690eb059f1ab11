// The drive held by its path: for hosts that have no handle on a drive of their own.
#include "device/device_volume.h"

#include <algorithm>

namespace kc::device {

namespace {

class PathPinnedDrive final : public PinnedDrive {
public:
    PathPinnedDrive(VolumeHost& host, std::string root)
        : host_(host), root_(std::move(root)), identity_(host.pathIdentity(root_)) {}

    const std::string& root() const override { return root_; }
    const model::DriveIdentity& identity() const override { return identity_; }

    std::expected<FileHandle, CommandError> createFile(std::string_view name) override {
        return host_.createFile(joinRoot(root_, name));
    }
    std::expected<FileHandle, CommandError> openExisting(std::string_view name) override {
        return host_.openExisting(joinRoot(root_, name));
    }
    std::expected<void, RenameFailure> replaceFile(std::string_view from, std::string_view to) override {
        auto replaced = host_.replaceFile(joinRoot(root_, from), joinRoot(root_, to));
        if (!replaced) {
            // A path tells nothing of why: a rename that failed on a drive that is still there is
            // taken for one that the file system does not do.
            return std::unexpected(RenameFailure{std::move(replaced.error()), mounted()});
        }
        return {};
    }
    std::expected<void, CommandError> removeFile(std::string_view name) override {
        return host_.removeFile(joinRoot(root_, name));
    }
    std::expected<std::string, CommandError> readBackFromDevice(std::string_view name,
                                                                std::size_t limit) override {
        return host_.readBackFromDevice(joinRoot(root_, name), limit);
    }
    std::optional<SmallFile> readSmallFile(std::string_view name, std::size_t limit) override {
        return host_.readSmallFile(joinRoot(root_, name), limit);
    }

    bool mounted() override {
        const std::optional<std::vector<MountedVolume>> volumes = host_.listVolumes();
        if (!volumes) {
            return true; // nothing says it went
        }
        return std::ranges::any_of(*volumes,
                                   [&](const MountedVolume& volume) { return volume.root == root_; });
    }
    std::expected<std::vector<ProgramCall>, CommandError> ejectCalls(std::string_view label) override {
        return host_.ejectCalls(root_, label);
    }
    void release() override {}
    std::expected<std::unique_ptr<DriveLock>, CommandError> lockForWriting(const CommandError&) override;

private:
    VolumeHost& host_;
    std::string root_;
    model::DriveIdentity identity_;
};

class NoLock final : public DriveLock {};

std::expected<std::unique_ptr<DriveLock>, CommandError> PathPinnedDrive::lockForWriting(const CommandError&) {
    return std::make_unique<NoLock>();
}

} // namespace

std::expected<std::unique_ptr<PinnedDrive>, CommandError> VolumeHost::pinDrive(const std::string& root) {
    return std::make_unique<PathPinnedDrive>(*this, root);
}

model::DriveIdentity VolumeHost::pathIdentity(const std::string& root) {
    return model::DriveIdentity{.path = root, .volumeId = std::nullopt, .device = std::nullopt};
}

std::expected<std::unique_ptr<DriveLock>, CommandError> VolumeHost::lockDrive(PinnedDrive& drive,
                                                                              const CommandError& busy) {
    return drive.lockForWriting(busy);
}

} // namespace kc::device
