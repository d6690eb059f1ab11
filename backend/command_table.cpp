#include "backend/command_table.h"

#include "backend/command_answer.h"
#include "backend/hand_off.h"
#include "backend/host_commands.h"
#include "backend/logger_commands.h"
#include "backend/logger_names.h"
#include "backend/profile_store.h"
#include "backend/write_journal.h"
#include "device/device_volume_answer.h"

namespace kc::backend {

namespace {

// The arguments that both hand-off commands take first, in the same order.
HandOff handOffArgs(const CommandArgs& args, bool eject) {
    return HandOff{
        .program = args.text(1),
        .deviceId = args.text(0),
        .path = args.text(2),
        .profileId = args.optionalText(3),
        .profileName = args.optionalText(4),
        .text = args.text(5),
        .eject = eject,
        .alreadyWritten = {},
    };
}

} // namespace

// To add a command: one entry with its name, its argument keys in the order they are taken, and a
// lambda that calls the operation with args.text(i) / args.optionalText(i) and wraps the result in
// answer(). Records need a toAnswer() overload next to their type.
const std::vector<Command>& commandTable() {
    static const std::vector<Command> table{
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
             return answer(read_text_file(args.text(0)));
         }},
        {"find_device_volume",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::find_device_volume(args.text(0)));
         }},
        {"write_config_to_device",
         {{"deviceId"}, {"text"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::write_config_to_device(args.text(0), args.text(1)));
         }},
        {"eject_device_volume",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::eject_device_volume(args.text(0)));
         }},
        {"read_device_state",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::read_device_state(args.text(0)));
         }},
        {"reveal_path",
         {{"path"}},
         [](const CommandArgs& args, const HostServices&) {
             return answer(device::reveal_path(args.text(0)));
         }},
        {"list_profiles",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(list_profiles(args.text(0), host));
         }},
        {"save_profile",
         {{"deviceId"}, {"displayName"}, {"text"}, {"profileId", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(
                 save_profile(args.text(0), args.text(1), args.text(2), args.optionalText(3), host));
         }},
        {"load_profile",
         {{"deviceId"}, {"profileId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(load_profile(args.text(0), args.text(1), host));
         }},
        {"delete_profile",
         {{"deviceId"}, {"profileId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(delete_profile(args.text(0), args.text(1), host));
         }},
        {"import_profile",
         {{"deviceId"}, {"displayName"}, {"text"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(import_profile(args.text(0), args.text(1), args.text(2), host));
         }},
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
         [](const CommandArgs& args, const HostServices& host) {
             const JournalRecord record{
                 .program = args.text(1),
                 .deviceId = args.text(0),
                 .path = args.text(2),
                 .volumeId = args.optionalText(10),
                 .profileId = args.optionalText(3),
                 .profileName = args.optionalText(4),
                 .text = args.text(5),
                 .write = args.text(6),
                 .verification = args.text(7),
                 .eject = args.text(8),
                 .message = args.optionalText(9),
             };
             return answer(append_journal_entry(record, host));
         }},
        {"hand_off_to_device",
         {{"deviceId"},
          {"program"},
          {"path"},
          {"profileId", ArgKind::OptionalText},
          {"profileName", ArgKind::OptionalText},
          {"text"},
          {"eject", ArgKind::Flag},
          {"alreadyWritten", ArgKind::TextList}},
         [](const CommandArgs& args, const HostServices& host) {
             HandOff request = handOffArgs(args, args.flag(6));
             // The loggers by their volume ids, which alone tell one logger from the next.
             for (const std::string& volumeId : args.textList(7)) {
                 request.alreadyWritten.push_back(model::DriveIdentity{"", volumeId, std::nullopt});
             }
             return answer(hand_off_to_device(device::systemVolumeHost(), request, host));
         }},
        {"eject_after_hand_off",
         {{"deviceId"},
          {"program"},
          {"path"},
          {"profileId", ArgKind::OptionalText},
          {"profileName", ArgKind::OptionalText},
          {"text"},
          {"verification"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(eject_after_hand_off(device::systemVolumeHost(), handOffArgs(args, true),
                                                args.text(6), host));
         }},
        {"read_journal",
         {{"limit", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) -> CommandResult {
             const auto limit = journalLimit(args.optionalText(0));
             if (!limit) {
                 return std::unexpected(limit.error());
             }
             return answer(read_journal(*limit, host));
         }},
        {"read_logger_identity",
         {{"deviceId"}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(read_logger_identity(device::systemVolumeHost(), args.text(0), host));
         }},
        {"set_logger_name",
         {{"volumeId"}, {"name", ArgKind::OptionalText}},
         [](const CommandArgs& args, const HostServices& host) {
             return answer(set_logger_name(args.text(0), args.optionalText(1), host));
         }},
        {"list_loggers",
         {},
         [](const CommandArgs&, const HostServices& host) {
             return answer(list_loggers(host));
         }},
    };
    return table;
}

} // namespace kc::backend
