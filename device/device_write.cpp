#include "device/device_volume.h"
#include "backend/system_error_text.h"

#include <algorithm>

namespace kc::backend {

namespace {

constexpr std::string_view kConfigFileName = "CONFIG.TXT";
constexpr std::string_view kTemporaryFileName = "CONFIG.TXT.tmp";

std::expected<void, CommandError> write_all(VolumeHost& host, FileHandle file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = host.write_some(file, bytes);
        if (!written) {
            if (written.error().interrupted) {
                continue;
            }
            return std::unexpected(written.error().error);
        }
        if (*written == 0) {
            return std::unexpected(CommandError{std::string(kWriteZeroText)});
        }
        bytes.remove_prefix(std::min(*written, bytes.size()));
    }
    return {};
}

// Creates (or truncates) `path`, writes `text` into it, optionally flushes it to the device, and
// closes it. On a failure the file is closed first and the failure reported.
std::expected<void, CommandError> write_file(VolumeHost& host, const std::string& path, std::string_view text,
                                             bool flush) {
    const auto file = host.create_file(path);
    if (!file) {
        return std::unexpected(file.error());
    }
    auto result = write_all(host, *file, text);
    if (result && flush) {
        result = host.flush_to_device(*file);
    }
    if (!result) {
        (void)host.close_file(*file);
        return result;
    }
    return host.close_file(*file);
}

std::expected<void, CommandError> flush_existing(VolumeHost& host, const std::string& path) {
    const auto file = host.open_existing(path);
    if (!file) {
        return std::unexpected(file.error());
    }
    if (auto flushed = host.flush_to_device(*file); !flushed) {
        (void)host.close_file(*file);
        return flushed;
    }
    return host.close_file(*file);
}

} // namespace

std::expected<void, CommandError> write_config_to_device(VolumeHost& host, std::string_view device_id,
                                                         std::string_view text) {
    const auto label = expected_volume_label(device_id);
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
    const std::string target = join_root(roots.front(), kConfigFileName);
    const std::string temporary = join_root(roots.front(), kTemporaryFileName);

    if (auto written = write_file(host, temporary, text, true); !written) {
        return written;
    }
    if (host.replace_file(temporary, target)) {
        return {};
    }
    // Some file systems refuse the replacing rename; the text then goes straight into the target.
    if (auto written = write_file(host, target, text, false); !written) {
        return written;
    }
    if (auto flushed = flush_existing(host, target); !flushed) {
        return flushed;
    }
    (void)host.remove_file(temporary);
    return {};
}

std::expected<void, CommandError> write_config_to_device(std::string_view device_id, std::string_view text) {
    return write_config_to_device(system_volume_host(), device_id, text);
}

} // namespace kc::backend
