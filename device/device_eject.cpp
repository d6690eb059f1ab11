#include "device/device_texts.h"
#include "device/device_volume.h"
#include "model/plain_text.h"
#include "platform/utf8.h"

#include <algorithm>

namespace kc::device {

using model::trimUnicodeWhiteSpace;
using platform::utf8Lossy;

namespace {

// How long a drive may take to go after the eject request returned.
constexpr std::chrono::milliseconds kEjectLimit{4000};
constexpr std::chrono::milliseconds kFirstBackOff{10};
constexpr std::chrono::milliseconds kLongestBackOff{200};

// The length in bytes of the UTF-8 character that starts the text, read off its lead byte: 0x45
// gives 1, 0xC3 gives 2. A stray continuation byte counts as 1, and a cut-off sequence is capped
// at what is left. The text must not be empty, since front() is read unchecked.
std::size_t firstCharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size());
}

// PowerShell reads two single quotes inside a single-quoted string as one literal quote: a'b goes
// in as a''b.
std::string doubleSingleQuotes(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out;
}

} // namespace

bool waitWithBackOff(VolumeHost& host, std::chrono::milliseconds limit, const std::function<bool()>& done) {
    std::chrono::milliseconds slept{0};
    for (std::chrono::milliseconds step = kFirstBackOff;; step = std::min(step * 2, kLongestBackOff)) {
        if (done()) {
            return true;
        }
        // Checked after done, so the last sleep is still followed by one more look. With a limit
        // of 4000 ms the pauses run 10, 20, 40, 80, 160, then eighteen of 200 and a final 90. Only
        // the requested sleep is counted, not the time done itself takes.
        if (slept >= limit) {
            return false;
        }
        const std::chrono::milliseconds pause = std::min(step, limit - slept);
        host.sleepFor(pause);
        slept += pause;
    }
}

const std::string_view kVolumeListingScript =
    "\n"
    "Get-Volume |\n"
    "  Where-Object { $_.DriveLetter } |\n"
    "  ForEach-Object { \"{0}|{1}\" -f $_.DriveLetter, $_.FileSystemLabel }\n";

std::optional<std::string> driveDesignation(std::string_view root) {
    while (!root.empty() && (root.back() == '\\' || root.back() == '/')) {
        root.remove_suffix(1);
    }
    if (root.empty()) {
        return std::nullopt;
    }
    const std::size_t first = firstCharacterLength(root);
    if (root.size() <= first || root[first] != ':') {
        return std::nullopt;
    }
    return std::string(root.substr(0, first + 1));
}

// The Stop preference and the throw turn a PowerShell error into a nonzero exit code, which
// ejectDrive looks for; the error text on standard error becomes its reason.
std::string ejectScript(std::string_view designation) {
    return "\n"
           "$ErrorActionPreference = 'Stop'\n"
           "$shell = New-Object -ComObject Shell.Application\n"
           "$item = $shell.Namespace(17).ParseName('" +
           doubleSingleQuotes(designation) +
           "')\n"
           "if ($null -eq $item) { throw 'ParseName returned null' }\n"
           "$item.InvokeVerb('Eject')\n";
}

ProgramCall powershellCall(std::string script) {
    return ProgramCall{"powershell", {"-NoProfile", "-Command", std::move(script)}};
}

std::expected<std::vector<ProgramCall>, CommandError> powershellEjectCalls(std::string_view root) {
    const std::optional<std::string> designation = driveDesignation(root);
    if (!designation) {
        return std::unexpected(errorOf(text::kNoDriveLetter, {root}));
    }
    return std::vector<ProgramCall>{powershellCall(ejectScript(*designation))};
}

bool ProgramCall::succeeded(const ProgramOutput& output) const {
    return std::ranges::find(successExitCodes, output.exitCode) != successExitCodes.end();
}

ProgramCall explorerRevealCall(std::string_view path) {
    // Explorer hands the request to the running shell and ends with 1 once the window has opened; a
    // status other than 0 and 1 (a crash) is a failure.
    return ProgramCall{"explorer", {"/select," + std::string(path)}, {0, 1}};
}

std::expected<void, CommandError> ejectDrive(VolumeHost& host, PinnedDrive& drive, std::string_view label) {
    const auto calls = drive.ejectCalls(label);
    if (!calls) {
        return std::unexpected(calls.error());
    }
    // The system unmounts no drive that this program still holds open.
    drive.lock.reset();
    drive.release();
    for (const ProgramCall& call : *calls) {
        const auto output = host.runProgram(call, ChildStreams::Captured);
        if (!output) {
            return std::unexpected(output.error());
        }
        if (output->exitCode != 0) {
            // The tool's own words, else a reason of this program's.
            const std::string said(trimUnicodeWhiteSpace(utf8Lossy(output->err)));
            const ErrorValue reason = said.empty() ? ErrorValue(text::kUnknownError) : ErrorValue(said);
            return std::unexpected(errorOf(text::kEjectFailed, {label, reason}));
        }
    }
    drive.reached(DriveStep::EjectRequested);
    // The request may return before the system has let go of the drive; only its absence counts, and
    // only this drive's: another device plugged in meanwhile is the next one, not this one still there.
    // Mostly it is gone already when the request returns, so the first look comes at once.
    if (waitWithBackOff(host, kEjectLimit, [&] { return !drive.mounted(); })) {
        return {};
    }
    return std::unexpected(errorOf(text::kStillPresent, {label}));
}

std::expected<void, CommandError> eject_device_volume(VolumeHost& host, std::string_view deviceId) {
    const auto label = expected_volume_label(deviceId);
    if (!label) {
        return std::unexpected(label.error());
    }
    auto drive = pinOnlyDrive(host, *label, errorOf(text::kNotMounted, {*label}));
    if (!drive) {
        return std::unexpected(drive.error());
    }
    return ejectDrive(host, **drive, *label);
}

std::expected<void, CommandError> reveal_path(VolumeHost& host, std::string_view path) {
    const std::vector<ProgramCall> calls = host.revealCalls(std::string(path));
    std::expected<void, CommandError> result = std::unexpected(errorOf(text::kRevealFailed));
    for (const ProgramCall& call : calls) {
        const auto output = host.runProgram(call, ChildStreams::Inherited);
        if (!output) {
            result = std::unexpected(output.error());
        } else if (!call.succeeded(*output)) {
            result = std::unexpected(errorOf(text::kRevealFailed));
        } else {
            return {};
        }
    }
    return result;
}

std::expected<void, CommandError> eject_device_volume(std::string_view deviceId) {
    return eject_device_volume(systemVolumeHost(), deviceId);
}

std::expected<void, CommandError> reveal_path(std::string_view path) {
    return reveal_path(systemVolumeHost(), path);
}

} // namespace kc::device
