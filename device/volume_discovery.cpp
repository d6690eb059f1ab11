#include "device/device_texts.h"
#include "device/device_volume.h"
#include "model/device_identity.h"
#include "model/plain_text.h"
#include "platform/utf8.h"

namespace kc::device {

using model::equalAsciiCaseInsensitive;
using model::trimUnicodeWhiteSpace;
using platform::utf8Lossy;

std::expected<std::string, CommandError> expected_volume_label(std::string_view deviceId) {
    if (deviceId == kc::model::kQ4800Id) {
        return std::string(kc::model::kQ4800VolumeLabel);
    }
    return std::unexpected(errorOf(text::kUnsupportedDevice, {deviceId}));
}

bool volume_labels_match(std::string_view a, std::string_view b) {
    return equalAsciiCaseInsensitive(trimUnicodeWhiteSpace(a), trimUnicodeWhiteSpace(b));
}

std::vector<std::string> parseVolumeListing(std::string_view output, std::string_view expectedLabel) {
    const std::string text = utf8Lossy(output);
    std::vector<std::string> roots;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        line = trimUnicodeWhiteSpace(line);
        const std::size_t bar = line.find('|');
        if (line.empty() || bar == std::string_view::npos) {
            continue;
        }
        const std::string_view letter = trimUnicodeWhiteSpace(line.substr(0, bar));
        const std::string_view label = trimUnicodeWhiteSpace(line.substr(bar + 1));
        if (letter.empty() || !volume_labels_match(label, expectedLabel)) {
            continue;
        }
        roots.push_back(std::string(letter) + (letter.ends_with(':') ? "\\" : ":\\"));
    }
    return roots;
}

std::vector<std::string> matching_volume_roots(VolumeHost& host, std::string_view expectedLabel) {
    std::optional<std::vector<MountedVolume>> volumes = host.listVolumes();
    // Only a missing list leads to the listing program; an empty list is an answer and gives no
    // matches.
    if (!volumes) {
        const std::optional<ProgramCall> listing = host.volumeListingCall();
        if (!listing) {
            return {};
        }
        // A program that cannot start or exits with an error counts as no match, so callers cannot
        // tell it from an absent drive.
        const auto output = host.runProgram(*listing, ChildStreams::Captured);
        if (!output || output->exitCode != 0) {
            return {};
        }
        return parseVolumeListing(output->out, expectedLabel);
    }
    std::vector<std::string> roots;
    for (MountedVolume& volume : *volumes) {
        if (volume.label && volume_labels_match(*volume.label, expectedLabel)) {
            roots.push_back(std::move(volume.root));
        }
    }
    return roots;
}

// The path is set for exactly one match. Two matches give matchCount 2, ambiguous true and no
// path, so no drive is picked by chance.
DeviceVolumeStatus volumeStatus(const std::vector<std::string>& matches, std::string_view expectedLabel) {
    DeviceVolumeStatus status;
    status.matchCount = static_cast<std::uint32_t>(matches.size());
    status.present = matches.size() == 1;
    status.ambiguous = matches.size() >= 2;
    if (status.present) {
        status.path = matches.front();
    }
    // The label is reported for an ambiguous result too, and is left unset when nothing matched.
    if (!matches.empty()) {
        status.label = std::string(expectedLabel);
    }
    return status;
}

std::string joinRoot(std::string_view root, std::string_view name) {
    std::string path(root);
    // A root that already ends in either separator gets no second one: "E:\" and "a.txt" give
    // "E:\a.txt", "/media/x" gives "/media/x/a.txt".
    if (!path.ends_with('\\') && !path.ends_with('/')) {
        path += '/';
    }
    path += name;
    return path;
}

std::expected<DeviceVolumeStatus, CommandError> find_device_volume(VolumeHost& host,
                                                                   std::string_view deviceId) {
    const auto label = expected_volume_label(deviceId);
    if (!label) {
        return std::unexpected(label.error());
    }
    return volumeStatus(matching_volume_roots(host, *label), *label);
}

std::expected<DeviceVolumeStatus, CommandError> find_device_volume(std::string_view deviceId) {
    return find_device_volume(systemVolumeHost(), deviceId);
}

} // namespace kc::device
