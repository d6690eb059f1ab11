#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"
#include "backend/write_journal.h"

namespace kc::cli {

// The backend's command table, called by name as the window calls it.
using Dispatch = std::function<backend::CommandResult(std::string_view name, const nlohmann::json& args)>;

// Exit statuses, as --help lists them.
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailed = 1,          // a file, profile, write, verification, eject or the journal failed
    kExitUsage = 2,           // the arguments are not understood
    kExitInvalidConfig = 3,   // the configuration has errors; no drive was touched
    kExitNoDevice = 4,        // no drive, or several, without --wait
    kExitNoPendingConfig = 5, // read, diff: no CONFIG.TXT waits on the drive (the device took it)
    kExitCannotCompare = 6,   // diff: the profile, the file or the drive could not be read
    kExitNotEjected = 7,      // write: every drive written and read back, one or more not ejected
    kExitDiffer = 1,          // diff: the logger holds other settings, as diff(1) says
    // Stopped by a signal, after the drive under way: 128 plus the signal's number, as shells report it.
    kExitHangUp = 129,      // SIGHUP: the terminal went away
    kExitInterrupted = 130, // SIGINT: Ctrl+C
    kExitTerminated = 143,  // SIGTERM: a service manager, kill, a shutdown
};

// Why the program was asked to stop, numbered as POSIX numbers the signals.
enum class StopSignal : int {
    None = 0,
    HangUp = 1,
    Interrupt = 2,
    Terminate = 15,
};

// The exit status of a program that the signal stopped.
ExitStatus stoppedStatus(StopSignal signal);

// How often the drives are looked at while waiting, at the latest: a mount change brings the next look
// at once where the system tells of it.
inline constexpr std::chrono::milliseconds kPollInterval{500};

// The journal's last `limit` entries (all when nullopt), handed over one by one, oldest first, each with
// its line when that is already the entry's JSON as written (backend::visitJournalLines); answers the
// number of unreadable lines.
using JournalReader = std::function<std::expected<std::size_t, backend::CommandError>(
    std::optional<std::size_t> limit, const backend::JournalLineVisitor& visit)>;

// What the program needs of the world; tests substitute every part.
struct CliServices {
    Dispatch dispatch;
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    // Sleeps up to the given time, and returns early, answering true, as soon as the mounted drives may
    // have changed.
    std::function<bool(std::chrono::milliseconds)> waitForMountChange;
    // The first request to stop (Ctrl+C, SIGTERM, SIGHUP) that came, or None. The program acts on it
    // only between two drives.
    std::function<StopSignal()> stopRequested;
    // The width of the terminal on standard output, 0 when it is none. On a terminal a wait shows as
    // one line rewritten in place.
    int terminalColumns = 0;
    // Streams the journal, so that listing it whole never holds it whole.
    JournalReader readJournal;
    // The language of the plain output, as model::chosenLanguage answers it: empty for English.
    std::string language;
};

// Runs one command line (the arguments after the program's name) and answers the exit status.
int runCli(std::span<const std::string> args, const CliServices& services);

} // namespace kc::cli
