/*
 * Holds the list of commands that can be run by name, each with its declared arguments and a
 * lambda that carries it out. Every group function builds its own entries, and commandTable()
 * joins them once into a single list that stays for the life of the program. A lambda gets
 * arguments already checked for presence and JSON type, so it checks only what a type cannot tell,
 * such as whether a word names a result. It then calls the operation and lets answer() turn the
 * value or the error into a CommandResult. The keys a lambda reads must match those its entry
 * declares, since a wrong key reads as absent instead of failing.
 */
#include "backend/command_table.h"

#include <algorithm>
#include <iterator>

#include "backend/command_answer.h"
#include "backend/hand_off.h"
#include "backend/host_commands.h"
#include "backend/logger_commands.h"
#include "backend/logger_names.h"
#include "backend/profile_store.h"
#include "backend/roster_check.h"
#include "backend/write_journal.h"
#include "device/device_volume_answer.h"

namespace kc::backend {

namespace {

// The arguments that both hand-off commands take.
HandOff handOffArgs(const CommandArgs& args, bool eject) {
    // Each key read here must be declared by both hand-off entries; one left out of an entry would
    // silently read as empty or absent. `eject` is a parameter because only hand_off_to_device
    // declares it as an argument. The two lists start empty, and hand_off_to_device fills them
    // afterwards.
    return HandOff{
        .program = args.text("program"),
        .deviceId = args.text("deviceId"),
        .path = args.text("path"),
        .profileId = args.optionalText("profileId"),
        .profileName = args.optionalText("profileName"),
        .text = args.text("text"),
        .eject = eject,
        .alreadyWritten = {},
        .roster = {},
    };
}

// A result's word as an argument: the result, or a refusal that names the word.
template <typename Result>
std::expected<Result, CommandError> resultArgument(const CommandArgs& args, const char* key) {
    const std::string& word = args.text(key);
    // The key goes into the refusal so that the caller can tell which of several words was wrong:
    // an unknown word "xyz" under "write" gives "Invalid write result for the journal: xyz".
    if (const auto result = model::resultOfWord<Result>(word)) {
        return *result;
    }
    return std::unexpected(CommandError{"Invalid " + std::string(key) + " result for the journal: " + word});
}

// The host's own commands: its system, the device modules, a text file.
std::vector<Command> hostCommands() {
    // In these lists a declaration with a key alone, such as {"path"}, takes the default
    // ArgKind::Text and is therefore required; {} declares no arguments at all. Lambdas that need
    // neither parameter still take both, as Command::run has one signature for all entries.
    return {
        {"get_host_os",
         {},
         [](const CommandArgs&, const HostServices&) {
             return answer(get_host_os());
         }},
        {"list_device_modules",
         {},
         [](const CommandArgs&, const HostServices&) {
             return answer(list_device_modules());
         }},
        {"read_text_file",
         {{"path"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(read_text_file(args.text("path")));
         }},
    };
}

// The device's drive: find it, write, eject, read its state, show it.
std::vector<Command> deviceCommands() {
    // These lambdas leave their HostServices unused, so services given to dispatchWith are not
    // passed on to the device functions, unlike in the profile and journal groups.
    return {
        {"find_device_volume",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::find_device_volume(args.text("deviceId")));
         }},
        {"write_config_to_device",
         {{"deviceId"}, {"text"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::write_config_to_device(args.text("deviceId"), args.text("text")));
         }},
        {"eject_device_volume",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::eject_device_volume(args.text("deviceId")));
         }},
        {"read_device_state",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::read_device_state(args.text("deviceId")));
         }},
        {"reveal_path",
         {{"path"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::reveal_path(args.text("path")));
         }},
    };
}

// The profile store.
std::vector<Command> profileCommands() {
    return {
        {"list_profiles",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(list_profiles(args.text("deviceId"), host));
         }},
        // One profile by its id, or else the profiles of that name: kalvorne-cli's --profile.
        {"find_profiles",
         {{"deviceId"}, {"nameOrId"}},
         [](const CommandArgs& args, const HostServices& host) -> CommandResult {
             const std::string& wanted = args.text("nameOrId");
             // Only a text that can be a plain file name is tried as an id; any other goes
             // straight to the search by name.
             if (isPlainFileName(wanted)) {
                 // Three outcomes: an error ends the command without trying the name, a profile
                 // found is the whole answer, and an empty optional falls through to the search by
                 // name. Hence the two stars below, one for the expected and one for the optional.
                 // Either way the answer is a list, so a caller handles one shape. An id match
                 // wins over profiles that merely bear that text as their name.
                 auto byId = profileWithId(args.text("deviceId"), wanted, host);
                 if (!byId) {
                     return std::unexpected(byId.error());
                 }
                 if (*byId) {
                     return answer(std::vector<ProfileSummary>{std::move(**byId)});
                 }
             }
             return answer(profilesNamed(args.text("deviceId"), wanted, host));
         }},
        {"save_profile",
         {{"deviceId"}, {"displayName"}, {"text"}, {"profileId", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) {
             // A null or absent profileId arrives as nullopt, whereas an empty string would arrive
             // as a present, empty text.
             return answer(save_profile(args.text("deviceId"), args.text("displayName"), args.text("text"),
                                        args.optionalText("profileId"), host));
         }},
        {"load_profile",
         {{"deviceId"}, {"profileId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(load_profile(args.text("deviceId"), args.text("profileId"), host));
         }},
        {"delete_profile",
         {{"deviceId"}, {"profileId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(delete_profile(args.text("deviceId"), args.text("profileId"), host));
         }},
        {"import_profile",
         {{"deviceId"}, {"displayName"}, {"text"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(
                 import_profile(args.text("deviceId"), args.text("displayName"), args.text("text"), host));
         }},
    };
}

// The journal of writes: a line added by hand, and the entries read.
std::vector<Command> journalCommands() {
    return {
        {"append_journal_entry",
         {{"deviceId"},
          {"program"},
          {"path"},
          {"profileId", ArgKind::OptionalText},
          {"profileName", ArgKind::OptionalText},
          {"text"},
          {"write"},
          {"verification"},
          {"eject"},
          {"message", ArgKind::OptionalText},
          {"volumeId", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) -> CommandResult {
             // All three words are decoded before the record is built, so one bad word means that
             // nothing is appended. If several are bad, the first in the order write,
             // verification, eject is reported: a good write with a bad verification and a bad
             // eject names the verification.
             const auto write = resultArgument<model::WriteResult>(args, "write");
             const auto verification = resultArgument<model::Verification>(args, "verification");
             const auto eject = resultArgument<model::EjectResult>(args, "eject");
             if (!write || !verification || !eject) {
                 return std::unexpected(!write          ? write.error()
                                        : !verification ? verification.error()
                                                        : eject.error());
             }
             const JournalRecord record{
                 .program = args.text("program"),
                 .deviceId = args.text("deviceId"),
                 .path = args.text("path"),
                 .volumeId = args.optionalText("volumeId"),
                 .profileId = args.optionalText("profileId"),
                 .profileName = args.optionalText("profileName"),
                 .text = args.text("text"),
                 .write = *write,
                 .verification = *verification,
                 .eject = *eject,
                 .message = args.optionalText("message"),
             };
             return answer(append_journal_entry(record, host));
         }},
        {"read_journal",
         {{"limit", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) -> CommandResult {
             // The limit travels as text, since ArgKind has no number. A JSON 20 is already
             // refused while the arguments are decoded ("invalid type: integer `20`, expected a
             // string"); "20" gets as far as journalLimit, whose error is passed on unchanged.
             const auto limit = journalLimit(args.optionalText("limit"));
             if (!limit) {
                 return std::unexpected(limit.error());
             }
             return answer(read_journal(*limit, host));
         }},
    };
}

// One drive's hand-off, and the eject after it: each recorded in the journal.
std::vector<Command> handOffCommands() {
    return {
        {"hand_off_to_device",
         {{"deviceId"},
          {"program"},
          {"path"},
          {"profileId", ArgKind::OptionalText},
          {"profileName", ArgKind::OptionalText},
          {"text"},
          {"eject", ArgKind::Flag},
          {"alreadyWritten", ArgKind::TextList},
          {"roster", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) -> CommandResult {
             // Not const, because the roster and the loggers already written are added below,
             // before the request is handed over.
             HandOff request = handOffArgs(args, args.flag("eject"));
             // A roster run's loggers, as check_roster answered them, in a JSON text.
             if (const auto& roster = args.optionalText("roster")) {
                 // The last argument turns exceptions off: malformed text yields a discarded value
                 // instead of throwing. With a throw, dispatchWith would answer with the JSON
                 // library's own message rather than the refusal below. An absent roster skips
                 // this block and leaves request.roster empty.
                 auto loggers = rosterLoggersFromJson(nlohmann::json::parse(*roster, nullptr, false));
                 if (!loggers) {
                     return std::unexpected(CommandError{"Invalid roster for the hand-off."});
                 }
                 request.roster = std::move(*loggers);
             }
             // The loggers by their volume ids, which alone tell one logger from the next.
             for (const std::string& volumeId : args.textList("alreadyWritten")) {
                 // The fields are path, volume id and device, in the order eject_after_hand_off
                 // fills them from its arguments. Ids are added as sent, duplicates included; a
                 // null or absent list adds none.
                 request.alreadyWritten.push_back(model::DriveIdentity{"", volumeId, std::nullopt});
             }
             // The drives are reached through the system's volume host whatever services
             // dispatchWith was given; only `host` can be replaced by its caller.
             return answer(hand_off_to_device(device::systemVolumeHost(), request, host));
         }},
        {"eject_after_hand_off",
         {{"deviceId"},
          {"program"},
          {"path"},
          {"profileId", ArgKind::OptionalText},
          {"profileName", ArgKind::OptionalText},
          {"text"},
          {"verification"},
          {"volumeId", ArgKind::OptionalText},
          {"device", ArgKind::OptionalText},
          {"journalTime", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) -> CommandResult {
             // Decoded first, so that an unknown word is refused before any eject is tried.
             const auto verification = resultArgument<model::Verification>(args, "verification");
             if (!verification) {
                 return std::unexpected(verification.error());
             }
             // The written drive: its path, and what names it where the system told.
             const WrittenDrive what{
                 .verification = *verification,
                 .drive = model::DriveIdentity{args.text("path"), args.optionalText("volumeId"),
                                               args.optionalText("device")},
                 .journalTime = args.optionalText("journalTime"),
             };
             // The eject flag is passed as true because this entry declares no "eject" key, and
             // args.flag("eject") would read as false.
             return answer(
                 eject_after_hand_off(device::systemVolumeHost(), handOffArgs(args, true), what, host));
         }},
    };
}

// The loggers: a roster's rows, a logger's identity and name, the loggers the journal knows.
std::vector<Command> loggerCommands() {
    return {
        {"check_roster",
         {{"deviceId"}, {"text"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(check_roster(args.text("deviceId"), args.text("text"), host));
         }},
        {"read_logger_identity",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(read_logger_identity(device::systemVolumeHost(), args.text("deviceId"), host));
         }},
        {"set_logger_name",
         {{"volumeId"}, {"name", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) {
             // A null or absent name reaches set_logger_name as nullopt, which keeps "no name"
             // apart from any text that was sent.
             return answer(set_logger_name(args.text("volumeId"), args.optionalText("name"), host));
         }},
        {"list_loggers",
         {},
         [](const CommandArgs&, const HostServices& host) {
             return answer(list_loggers(host));
         }},
    };
}

} // namespace

// To add a command: one entry, in its group above, with its name, its argument keys, and a lambda that calls
// the operation with args.text("key") / args.optionalText("key") / args.flag("key") and wraps the result in
// answer(). Records need a toAnswer() overload next to their type.
const std::vector<Command>& commandTable() {
    // A static local is initialised once, even when several threads arrive together, and the
    // reference returned stays valid afterwards. Should building it throw, the next call tries
    // again; dispatchWith calls this inside its try block, so such a failure becomes an error
    // answer.
    static const std::vector<Command> table = [] {
        std::vector<Command> all;
        // A group function missing from this list compiles, but its commands are then not found.
        // Names have to be unique across all groups: dispatchWith takes the first match, so a
        // later entry of the same name would never run.
        for (auto group : {&hostCommands, &deviceCommands, &profileCommands, &journalCommands,
                           &handOffCommands, &loggerCommands}) {
            // Each group returns a fresh vector by value, so its entries can be moved out without
            // harming anything that is used later.
            std::vector<Command> commands = group();
            std::move(commands.begin(), commands.end(), std::back_inserter(all));
        }
        return all;
    }();
    return table;
}

} // namespace kc::backend
