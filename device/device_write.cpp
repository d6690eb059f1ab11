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
            return std::unexpected(CommandError{std::string(platform::kWriteZeroText)});
        }
        bytes.remove_prefix(std::min(*written, bytes.size()));
    }
    return {};
}

// Creates (or truncates) `path`, writes `text` into it, optionally flushes it to the device, and
// closes it. On a failure the file is closed first and the failure reported.
std::expected<void, CommandError> writeFile(VolumeHost& host, const std::string& path, std::string_view text,
                                            bool flush) {
    const auto file = host.createFile(path);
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

std::expected<void, CommandError> flushExisting(VolumeHost& host, const std::string& path) {
    const auto file = host.openExisting(path);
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
std::expected<void, CommandError> verifyWritten(VolumeHost& host, const std::string& target,
                                                std::string_view text, std::string_view label) {
    // One byte beyond the text tells a longer file from the right one.
    const auto back = host.readBackFromDevice(target, text.size() + 1);
    if (!back) {
        return std::unexpected(CommandError{"Could not read CONFIG.TXT back from " + std::string(label) +
                                            " to verify it (" + back.error().message +
                                            "). Write it again before unplugging the device."});
    }
    if (*back == text) {
        return {};
    }
    const auto mismatch = std::mismatch(text.begin(), text.end(), back->begin(), back->end());
    const std::string written = std::to_string(text.size());
    const std::string detail = mismatch.first == text.end()
                                   ? "it holds more than the " + written + " bytes written"
                                   : "first difference at byte " +
                                         std::to_string(mismatch.first - text.begin() + 1) + " of the " +
                                         written + " written";
    return std::unexpected(CommandError{"CONFIG.TXT on " + std::string(label) +
                                        " does not read back as written (" + detail +
                                        "). Write it again; if this repeats, the drive may be full "
                                        "or failing."});
}

} // namespace

std::expected<void, CommandError> write_config_to_device(VolumeHost& host, std::string_view deviceId,
                                                         std::string_view text) {
    const auto label = expected_volume_label(deviceId);
    if (!label) {
        return std::unexpected(label.error());
    }
    const std::vector<std::string> roots = matching_volume_roots(host, *label);
    if (roots.empty()) {
        return std::unexpected(CommandError{
            *label + " not found. Plug in the device and wait until a drive named " + *label + " appears."});
    }
    if (roots.size() > 1) {
        return std::unexpected(CommandError{"Multiple drives are labeled " + *label +
                                            ". Unplug the extras so only one remains, then try again."});
    }
    const std::string target = joinRoot(roots.front(), kConfigFileName);
    const std::string temporary = joinRoot(roots.front(), kTemporaryFileName);

    if (auto written = writeFile(host, temporary, text, true); !written) {
        return written;
    }
    if (host.replaceFile(temporary, target)) {
        return verifyWritten(host, target, text, *label);
    }
    // Some file systems refuse the replacing rename; the text then goes straight into the target.
    if (auto written = writeFile(host, target, text, false); !written) {
        return written;
    }
    if (auto flushed = flushExisting(host, target); !flushed) {
        return flushed;
    }
    (void)host.removeFile(temporary);
    return verifyWritten(host, target, text, *label);
}

std::expected<void, CommandError> write_config_to_device(std::string_view deviceId, std::string_view text) {
    return write_config_to_device(systemVolumeHost(), deviceId, text);
}

} // namespace kc::device
