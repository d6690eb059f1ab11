#include "device/device_texts.h"
#include "device/device_volume.h"
#include "model/device_identity.h"
#include "platform/system_error_text.h"

#include <algorithm>

namespace kc::device {

namespace {

constexpr std::string_view kConfigFileName = kc::model::kQ4800ConfigFileName;
constexpr std::string_view kTemporaryFileName = "CONFIG.TXT.tmp";

std::expected<void, CommandError> writeAll(VolumeHost& host, FileHandle file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = host.writeSome(file, bytes);
        if (!written) {
            if (written.error().interrupted) {
                continue;
            }
            return std::unexpected(written.error().error);
        }
        if (*written == 0) {
            return std::unexpected(errorOf(platform::kWriteZeroText));
        }
        bytes.remove_prefix(std::min(*written, bytes.size()));
    }
    return {};
}

// Creates `name` anew on the drive, writes `text` into it, optionally flushes it to the device, and
// closes it. On a failure the file is closed first and the failure reported.
std::expected<void, CommandError> writeFile(VolumeHost& host, PinnedDrive& drive, std::string_view name,
                                            std::string_view text, bool flush) {
    const auto file = drive.createFile(name);
    if (!file) {
        return std::unexpected(file.error());
    }
    auto result = writeAll(host, *file, text);
    if (result && flush) {
        result = host.flushToDevice(*file);
    }
    if (!result) {
        (void)host.closeFile(*file);
        return result;
    }
    return host.closeFile(*file);
}

std::expected<void, CommandError> flushExisting(VolumeHost& host, PinnedDrive& drive, std::string_view name) {
    const auto file = drive.openExisting(name);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (auto flushed = host.flushToDevice(*file); !flushed) {
        (void)host.closeFile(*file);
        return flushed;
    }
    return host.closeFile(*file);
}

// Reads the target back from the medium and compares it with what was meant to be there: a drive
// that is full, failing or pulled too early must not end in a success.
std::expected<void, CommandError> verifyWritten(PinnedDrive& drive, std::string_view text,
                                                std::string_view label) {
    // One byte beyond the text tells a longer file from the right one.
    const auto back = drive.readBackFromDevice(kConfigFileName, text.size() + 1);
    if (!back) {
        return std::unexpected(errorOf(text::kReadBackFailed, {label, back.error()}));
    }
    if (*back == text) {
        return {};
    }
    const auto mismatch = std::mismatch(text.begin(), text.end(), back->begin(), back->end());
    const std::string written = std::to_string(text.size());
    CommandError detail =
        mismatch.first == text.end()
            ? errorOf(text::kHoldsMore, {written})
            : errorOf(text::kFirstDifference, {std::to_string(mismatch.first - text.begin() + 1), written});
    return std::unexpected(errorOf(text::kReadBackDiffers, {label, std::move(detail)}));
}

} // namespace

CommandError notFoundError(std::string_view label) {
    return errorOf(text::kNotFound, {label});
}

CommandError busyError(std::string_view label) {
    return errorOf(text::kBusy, {label});
}

std::expected<std::unique_ptr<PinnedDrive>, CommandError>
pinOnlyDrive(VolumeHost& host, const std::string& label, const CommandError& missing) {
    const std::vector<std::string> roots = matching_volume_roots(host, label);
    if (roots.empty()) {
        return std::unexpected(missing);
    }
    if (roots.size() > 1) {
        return std::unexpected(errorOf(text::kSeveralDrives, {label}));
    }
    return host.pinDrive(roots.front());
}

std::expected<void, CommandError> writeConfigToDrive(VolumeHost& host, PinnedDrive& drive,
                                                     std::string_view label, std::string_view text) {
    if (!drive.lock) {
        auto lock = host.lockDrive(drive, busyError(label));
        if (!lock) {
            return std::unexpected(lock.error());
        }
        drive.lock = std::move(*lock);
    }
    if (auto written = writeFile(host, drive, kTemporaryFileName, text, true); !written) {
        return written;
    }
    drive.reached(DriveStep::TemporaryWritten);
    auto renamed = drive.replaceFile(kTemporaryFileName, kConfigFileName);
    if (!renamed && !renamed.error().unsupported) {
        // The drive went away or failed: nothing more is tried, and nothing anywhere else.
        (void)drive.removeFile(kTemporaryFileName);
        return std::unexpected(renamed.error().error);
    }
    if (!renamed) {
        // The file system refuses the replacing rename; the text then goes straight into the target.
        if (auto written = writeFile(host, drive, kConfigFileName, text, false); !written) {
            return written;
        }
        if (auto flushed = flushExisting(host, drive, kConfigFileName); !flushed) {
            return flushed;
        }
        (void)drive.removeFile(kTemporaryFileName);
    }
    drive.reached(DriveStep::BeforeReadBack);
    if (auto verified = verifyWritten(drive, text, label); !verified) {
        return verified;
    }
    // Written and read back through a drive that was meanwhile unmounted: what the device will find
    // once it is plugged in again is not known.
    if (!drive.mounted()) {
        return std::unexpected(errorOf(text::kUnmountedDuringWrite, {label}));
    }
    return {};
}

std::expected<void, CommandError> write_config_to_device(VolumeHost& host, std::string_view deviceId,
                                                         std::string_view text) {
    const auto label = expected_volume_label(deviceId);
    if (!label) {
        return std::unexpected(label.error());
    }
    auto drive = pinOnlyDrive(host, *label, notFoundError(*label));
    if (!drive) {
        return std::unexpected(drive.error());
    }
    return writeConfigToDrive(host, **drive, *label, text);
}

std::expected<void, CommandError> write_config_to_device(std::string_view deviceId, std::string_view text) {
    return write_config_to_device(systemVolumeHost(), deviceId, text);
}

} // namespace kc::device
