// kalvorne-cli: the toolkit's configuration, profiles and journal from the command line.
#include <memory>
#include <string>
#include <vector>

#include "backend/bridge.h"
#include "backend/write_journal.h"
#include "cli/cli_app.h"
#include "cli/cli_text.h"
#include "cli/console.h"
#include "cli/standard_streams.h"
#include "cli/stop_requests.h"
#include "cli/terminal.h"
#include "cli/user_language.h"
#include "device/mount_change_wait.h"
#include "model/language_choice.h"

int main(int argc, char** argv) {
    // Before anything else: a stop must never land in the middle of a drive.
    kc::cli::catchStopRequests();
    // Output that cannot be written is a failure, told before the program ends.
    kc::cli::StandardStreams streams(kc::cli::standardOutput(), kc::cli::standardError());
    const std::vector<std::string> args = kc::cli::commandLineArguments(argc, argv);
    // Made before the first look at the drives, so that no change after that look goes unnoticed.
    const std::unique_ptr<kc::device::MountChangeWait> mountChange = kc::device::makeMountChangeWait();
    const kc::cli::CliServices services{
        .dispatch = kc::backend::dispatch,
        .out = &kc::cli::standardOutput(),
        .err = &kc::cli::standardError(),
        .waitForMountChange =
            [&mountChange](std::chrono::milliseconds timeout) { return mountChange->waitForChange(timeout); },
        .stopRequested = kc::cli::caughtStopRequest,
        .terminalColumns = kc::cli::standardOutputColumns(),
        .readJournal =
            [](std::optional<std::size_t> limit, const kc::backend::JournalLineVisitor& visit) {
                return kc::backend::visitJournalLines(limit, visit, kc::backend::systemServices());
            },
        .language = kc::model::chosenLanguage(kc::cli::userLanguageNames()),
    };
    return streams.finish(kc::cli::runCli(args, services));
}
