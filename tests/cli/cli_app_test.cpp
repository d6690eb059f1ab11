/*
 * Runs the command-line program in-process through runCli and checks its exit status, its two
 * output streams, the commands it asked for and the journal it left. The fixture's dispatch
 * function sits in the middle: it records a command, fires a hook, then answers from the scripted
 * drives or passes the command to the real backend on a fake host. A hand-off runs the backend's
 * own handOff over a ScriptedDrive, whose steps come back through the same dispatch. The position
 * in the drive script and the journal outlive a run, so tests rewind the former and count the
 * latter from a starting size. The tests without the fixture check the argument table, the
 * translations and the escaping directly.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "backend/bridge.h"
#include "backend/command_answer.h"
#include "backend/command_table.h"
#include "backend/hand_off.h"
#include "backend/logger_list.h"
#include "backend/logger_names.h"
#include "backend/logger_texts.h"
#include "cli/arguments.h"
#include "cli/cli_app.h"
#include "cli/cli_output.h"
#include "device/device_texts.h"
#include "device/device_volume.h"
#include "model/device_module.h"
#include "model/language_choice.h"
#include "platform/system_error_text.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::cli {
namespace {

using backend::CommandError;
using backend::CommandResult;
using backend::errorOf;
using nlohmann::json;

// Parses without issues. Tests compare what lands on a drive with the module's serialized form of
// this text, not with these bytes, because a write sends the canonical text.
constexpr std::string_view kValidConfig = "[RECORD]\nFormat=CSV\nLogMode=5s\n";
// Fails validation because 25:00 lies beyond the last accepted wake time, 23:59. The syntax itself
// is fine, so the refusal comes from the model's check and not from the parser.
constexpr std::string_view kInvalidConfig = "[SCHEDULE]\nSchedule=ON\nWake=25:00\n";

// The device commands are played by a scripted set of drives; the profile store, the journal and the
// file reads are the real backend's, in a temporary folder.
class FakeDevices {
public:
    // One answer per find_device_volume call: the number of drives and, for one, its root. The last
    // one repeats.
    std::vector<std::pair<unsigned, std::string>> polls{{0, ""}};
    // The number of polls answered so far, held at polls.size() once the script is used up. With
    // two entries it goes 0, 1, 2, 2, and so on, so the entry last answered is at pollIndex - 1,
    // and hooks that compare it with a number see the capped value.
    std::size_t pollIndex = 0;
    std::map<std::string, std::string> configOnDrive; // root -> CONFIG.TXT
    std::map<std::string, std::string> volumeIds;     // root -> the drive's serial number or UUID
    std::string lastWrittenRoot;
    // While set, a write returns this error before configOnDrive is touched, so a failed write
    // leaves no trace on the scripted drive. It stays in force until a test or a hook resets it.
    std::optional<CommandError> writeError;
    std::optional<std::string> ejectError;
    bool hasDeviceState = true;
    // Wins over configOnDrive when the state is read, which lets a write succeed and its read-back
    // still show another text.
    std::optional<std::string> readBackOverride;
    // Makes read_device_state succeed with present set to false. This is a different path from an
    // error answer: the command worked, but the drive had left by then.
    bool goneOnReadBack = false;
    std::optional<std::string> infoText;
    std::vector<std::string> calls;
    // Runs after the call is recorded and before it is answered. A hook can therefore change the
    // outcome of the very call it is told about, for example by setting ejectError when the eject
    // arrives, or raise a stop in the middle of a hand-off.
    std::function<void(std::string_view)> onCall;
    // The volume id of the drive at a root, by the number of polls so far; volumeIds by default.
    std::function<std::optional<std::string>(const std::string& root, std::size_t pollIndex)> volumeIdAt;

    // Peeks at the entry that the next poll will answer, without using it up. Past the end, the
    // index is held at the last entry, so a script of one drive means a drive that stays plugged
    // in. polls must not be empty, since size() - 1 would wrap.
    std::pair<unsigned, std::string> current() const { return polls[std::min(pollIndex, polls.size() - 1)]; }
    // The root of the last poll's single drive: the drive the device commands act on.
    std::string lastRoot() const { return pollIndex == 0 ? std::string() : polls[pollIndex - 1].second; }

    // Plays the device commands that need nothing but the script. An empty optional means that the
    // command is not one of these and the caller must look further; it is not a failure, which
    // comes back as a CommandResult holding an error.
    std::optional<CommandResult> answer(std::string_view name) {
        if (name == "find_device_volume") {
            // current() returns a copy, so count and root still describe this poll after the index
            // moves on. The index has to move before the answer goes out, because the following
            // device commands find their drive through lastRoot().
            const auto [count, root] = current();
            pollIndex = std::min(pollIndex + 1, polls.size());
            // Only a count of exactly one gives a path. For a count of 2 the answer is present
            // false, path null, label Q-4800, matchCount 2 and ambiguous true, so a caller can
            // tell several drives from none although neither has a path.
            json status = {{"present", count == 1},
                           {"path", count == 1 ? json(root) : json(nullptr)},
                           {"label", count > 0 ? json("Q-4800") : json(nullptr)},
                           {"matchCount", count},
                           {"ambiguous", count > 1}};
            return CommandResult(nlohmann::ordered_json(status));
        }
        // The commands below act on the drive that was last found, not on the one the next poll
        // will show. Otherwise a script such as drive, then nothing, would read back from an empty
        // root.
        const std::string root = lastRoot();
        if (name == "read_device_state") {
            // Plays a backend that lacks this command, with the same error code that an unknown
            // command gets. The status test relies on it to show that a drive is still reported as
            // connected when its state cannot be asked for.
            if (!hasDeviceState) {
                return std::unexpected(errorOf(backend::kCommandNotFound, {"read_device_state"}));
            }
            if (goneOnReadBack) {
                return CommandResult(nlohmann::ordered_json({{"present", false},
                                                             {"path", nullptr},
                                                             {"configPending", false},
                                                             {"configText", nullptr},
                                                             {"infoText", nullptr},
                                                             {"infoModifiedAt", nullptr}}));
            }
            // A drive that was never written has no entry here, so text stays empty and the answer
            // says configPending false with a null configText. A configuration once written stays
            // pending until a test clears configOnDrive, because the script has no device that
            // takes it.
            const auto config = configOnDrive.find(root);
            std::optional<std::string> text = readBackOverride;
            if (!text && config != configOnDrive.end()) {
                text = config->second;
            }
            nlohmann::ordered_json state = {
                {"present", true},
                {"path", root},
                {"configPending", text.has_value()},
                {"configText", text ? json(*text) : json(nullptr)},
                {"infoText", infoText ? json(*infoText) : json(nullptr)},
                {"infoModifiedAt", infoText ? json("1700000000") : json(nullptr)}};
            return CommandResult(state);
        }
        if (name == "eject_device_volume") {
            if (ejectError) {
                return std::unexpected(CommandError{*ejectError});
            }
            return CommandResult(nullptr);
        }
        return std::nullopt;
    }
};

// The drive of a hand-off as the scripted device commands play it, so that the real hand-off runs its
// steps against the scripted drives.
class ScriptedDrive final : public backend::HandOffDrive {
public:
    // Keeps references to the dispatch function and the devices, so both must outlive the drive.
    // The fixture builds it as a local for one hand-off, which also means that the cached identity
    // never carries over to the next logger.
    ScriptedDrive(const Dispatch& dispatch, const FakeDevices& devices, std::string deviceId)
        : dispatch_(dispatch), devices_(devices), deviceId_(std::move(deviceId)) {}

    // The drive is found here, as the real hand-off finds it: the root of the last poll.
    std::expected<void, CommandError> find() override {
        // The identity is fixed at the first call, so later polls cannot turn this drive into
        // another one during its hand-off. volumeIdAt comes first when set, because loggers that
        // share a mount point can only be told apart by the poll number and not by their root.
        if (!identity_) {
            const std::string root = devices_.lastRoot();
            identity_ = model::DriveIdentity{
                root, devices_.volumeIdAt ? devices_.volumeIdAt(root, devices_.pollIndex) : volumeIdIn(root),
                std::nullopt};
        }
        return {};
    }
    // Finds the drive first so that identity() has a value even if the write then fails. The
    // result of find() can be dropped, since this implementation has no failing path. The write
    // itself goes through dispatch, where it is counted, passes the hook and may meet writeError.
    std::expected<void, CommandError> write(std::string_view text) override {
        (void)find();
        return done(dispatch_("write_config_to_device", {{"deviceId", deviceId_}, {"text", text}}));
    }
    std::optional<model::DriveIdentity> identity() const override { return identity_; }
    // Carries over only whether the drive is present and its CONFIG.TXT. A null configText leaves
    // the optional empty, so a missing file and an empty file remain different. A command error is
    // passed on as it is, without being turned into an absent drive.
    std::expected<device::DeviceState, CommandError> readBack() override {
        const auto state = dispatch_("read_device_state", {{"deviceId", deviceId_}});
        if (!state) {
            return std::unexpected(state.error());
        }
        device::DeviceState read;
        read.present = state->at("present").get<bool>();
        if (const auto& config = state->at("configText"); config.is_string()) {
            read.configText = config.get<std::string>();
        }
        return read;
    }
    std::expected<void, CommandError> eject() override {
        return done(dispatch_("eject_device_volume", {{"deviceId", deviceId_}}));
    }

private:
    std::optional<std::string> volumeIdIn(const std::string& root) const {
        const auto found = devices_.volumeIds.find(root);
        return found == devices_.volumeIds.end() ? std::nullopt : std::optional(found->second);
    }
    // Drops the JSON value of a successful command, which the drive interface has no use for, and
    // keeps the error whole, with its code, so that it can still be shown in another language.
    static std::expected<void, CommandError> done(const CommandResult& result) {
        if (!result) {
            return std::unexpected(result.error());
        }
        return {};
    }

    const Dispatch& dispatch_;
    const FakeDevices& devices_;
    std::string deviceId_;
    std::optional<model::DriveIdentity> identity_;
};

// The volume ids of the loggers written so far, as the command table takes them.
std::vector<model::DriveIdentity> alreadyWritten(const json& args) {
    // Each identity has an empty root and only its volume id, because a mount point says nothing
    // about which logger is plugged in: the next one may well appear at the same place. A missing
    // or non-array argument means that nothing has been written yet.
    std::vector<model::DriveIdentity> written;
    if (const auto found = args.find("alreadyWritten"); found != args.end() && found->is_array()) {
        for (const json& volumeId : *found) {
            written.push_back(model::DriveIdentity{"", volumeId.get<std::string>(), std::nullopt});
        }
    }
    return written;
}

// The roster a roster run hands over, as the command table decodes it.
std::vector<backend::RosterLogger> rosterOf(const json& args) {
    // The roster travels as a string that itself holds JSON, hence the second parse. A run without
    // a roster, or JSON that the backend's decoder rejects, ends as an empty list.
    if (!args.contains("roster") || !args.at("roster").is_string()) {
        return {};
    }
    return backend::rosterLoggersFromJson(json::parse(args.at("roster").get<std::string>()))
        .value_or(std::vector<backend::RosterLogger>{});
}

// The key has to be there, since at() throws for an absent one; a null or other non-string value
// becomes an empty optional. A hand-off from a file therefore still passes profileId and
// profileName, only as null.
std::optional<std::string> optionalArg(const json& args, const char* key) {
    return args.at(key).is_string() ? std::optional(args.at(key).get<std::string>()) : std::nullopt;
}

// Joins the fake host, the scripted drives and captured streams into one CliServices for runCli.
// The lambdas capture this and read the members at each call, so a test may change devices, stop
// or a service between runs and even during one.
class CliTest : public ::testing::Test {
protected:
    CliTest() {
        // Points the host's application data at the temporary folder, so the profiles, logger
        // names and journal of a test stay in it and a new test starts with none.
        host.environment["APPDATA"] = folder.path().string();
        // The order of the branches matters. Recording and the hook come first so that they see
        // every command, including the nested steps of a hand-off. The scripted answers come next,
        // and only what is left reaches the real backend, which would otherwise look for real
        // drives.
        services.dispatch = [this](std::string_view name, const json& args) -> CommandResult {
            devices.calls.emplace_back(name);
            if (devices.onCall) {
                devices.onCall(name);
            }
            if (name == "write_config_to_device") {
                // A write goes to the drive of the last poll and so needs at least one
                // find_device_volume before it: with pollIndex at 0 the subtraction would wrap.
                // After two polls, for example, the root is that of polls[1].
                const std::string root =
                    devices.polls[std::min(devices.pollIndex, devices.polls.size()) - 1].second;
                if (devices.writeError) {
                    return std::unexpected(*devices.writeError);
                }
                devices.configOnDrive[root] = args.at("text").get<std::string>();
                devices.lastWrittenRoot = root;
                return CommandResult(nullptr);
            }
            if (auto scripted = devices.answer(name)) {
                return *scripted;
            }
            if (name == "read_logger_identity") {
                // Uses the entry the next poll would give and leaves the script where it is,
                // unlike the write above. With several drives or none there is no single logger to
                // identify, so the answer is an error.
                const auto [matches, root] = devices.current();
                if (matches != 1) {
                    return std::unexpected(CommandError{"Q-4800 not found."});
                }
                const auto volumeId = volumeIdOf(root);
                // Encoded with the backend's own toAnswer, so the program's decoder is tested
                // against the real shape. The name is looked up on the fake host by volume id,
                // which makes a name saved by one run visible to the next.
                return backend::toAnswer(
                    backend::LoggerIdentity{.path = root,
                                            .volumeId = volumeId,
                                            .name = backend::loggerName(volumeId, host.services())});
            }
            if (name == "hand_off_to_device") {
                // The braces fill HandOff by position, so this list must follow the order of its
                // members. Arguments read with at() are required and throw when absent; those that
                // go through a helper may be null or, for the last two, absent.
                const backend::HandOff request{args.at("program"),
                                               args.at("deviceId"),
                                               args.at("path"),
                                               optionalArg(args, "profileId"),
                                               optionalArg(args, "profileName"),
                                               args.at("text"),
                                               args.at("eject").get<bool>(),
                                               alreadyWritten(args),
                                               rosterOf(args)};
                // The drive gets services.dispatch itself, so this lambda is entered again for the
                // write, the read-back and the eject of one hand-off. That is why tests can count
                // write_config_to_device and why a hook can stop a run between two steps.
                ScriptedDrive drive(services.dispatch, devices, request.deviceId);
                return backend::answer(backend::handOff(drive, request, host.services()));
            }
            return backend::dispatchWith(name, args, host.services());
        };
        services.out = &out;
        services.err = &err;
        // Returns false at once, meaning that no mount changed, and never sleeps, so waits of many
        // steps cost no time. Each is noted with the number of lookups made before it, which shows
        // between which two looks it took place.
        services.waitForMountChange = [this](std::chrono::milliseconds timeout) {
            waits.emplace_back(count("find_device_volume"), timeout);
            return false;
        };
        services.stopRequested = [this] {
            return stop;
        };
        services.readJournal = [this](std::optional<std::size_t> limit,
                                      const backend::JournalLineVisitor& visit) {
            return backend::visitJournalLines(limit, visit, host.services());
        };
    }

    std::optional<std::string> volumeIdOf(const std::string& root) const {
        const auto found = devices.volumeIds.find(root);
        return found == devices.volumeIds.end() ? std::nullopt : std::optional(found->second);
    }

    // Clears the streams and the recorded calls, so count() and events() speak of this run alone.
    // pollIndex, waits, stop and the files in the temporary folder are left as they were: a second
    // run goes on in the drive script unless the test sets pollIndex back to 0.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        devices.calls.clear();
        return runCli(args, services);
    }

    // The JSON lines of the last run; every line must be one JSON object.
    std::vector<json> events() const {
        std::vector<json> all;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // With exceptions turned off, a line that is no JSON parses to a discarded value,
            // which is not an object. The check below then reports the offending line itself
            // instead of an exception without it.
            const json event = json::parse(line, nullptr, false);
            EXPECT_TRUE(event.is_object() && event.contains("event")) << line;
            all.push_back(event);
        }
        return all;
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> names;
        for (const json& event : events()) {
            names.push_back(event.value("event", ""));
        }
        return names;
    }

    // Reads the entries through the backend, oldest first, so back() is the latest write. The dump
    // and parse turn ordered JSON into the plain kind, whose comparison does not depend on the
    // order of members. It calls the backend directly and so adds nothing to devices.calls.
    std::vector<json> journal() {
        const auto read = backend::dispatchWith("read_journal", json::object(), host.services());
        EXPECT_TRUE(read);
        std::vector<json> entries;
        for (const auto& entry : (*read)["entries"]) {
            entries.push_back(json::parse(entry.dump()));
        }
        return entries;
    }

    // Each call writes the same config.txt and returns the same path, so a path kept from an
    // earlier call then leads to the newer text. Tests that need two files at once write the
    // second under its own name.
    std::string file(std::string_view text) { return folder.write("config.txt", text).string(); }

    int count(std::string_view name) const {
        return static_cast<int>(std::ranges::count(devices.calls, name));
    }

    tests::TempFolder folder;
    backend::testing::FakeHost host;
    FakeDevices devices;
    CliServices services;
    std::ostringstream out;
    std::ostringstream err;
    // Each wait for a mount change: the drive lookups made before it, and its timeout.
    std::vector<std::pair<int, std::chrono::milliseconds>> waits;
    StopSignal stop = StopSignal::None;
};

// No volume ids are scripted here, so nothing marks the second /media/a as a logger seen before.
// What makes it a new drive is the poll with no drive in between; without that gap it counts as
// the first one, still plugged in.
TEST_F(CliTest, fleetWritesEachDriveOnceWaitsForItToGoAndJournalsEveryWrite) {
    devices.polls = {{0, ""},         {1, "/media/a"}, // drive 1
                     {1, "/media/a"}, {1, "/media/a"}, // still plugged in: not taken again
                     {0, ""},         {1, "/media/a"}, // gone, then the next one at the same mount point
                     {2, ""},         {2, ""},         // two at once: never written
                     {1, "/media/b"}};                 // the one left
    const std::string config = file(kValidConfig);
    ASSERT_EQ(run({"write", "--file", config, "--count", "3", "--json"}), kExitOk) << err.str();
    EXPECT_EQ(count("write_config_to_device"), 3);
    EXPECT_EQ(count("eject_device_volume"), 0) << "--eject not given";

    const auto names = eventNames();
    EXPECT_EQ(std::ranges::count(names, "drive"), 3);
    EXPECT_EQ(std::ranges::count(names, "ambiguous"), 1) << "once per ambiguity, not at every poll";
    EXPECT_EQ(names.front(), "waiting");
    EXPECT_EQ(names.back(), "done");
    EXPECT_EQ(events().back()["done"], 3);

    // The expected text is made the way the write makes it, by parsing the file and serializing
    // the model. Comparing with kValidConfig itself would tie the test to the layout of the input.
    const std::string written =
        model::getDeviceModule().serialize(model::getDeviceModule().parse(kValidConfig).model);
    EXPECT_EQ(devices.configOnDrive["/media/b"], written) << "the canonical text, as the window writes it";

    const auto entries = journal();
    ASSERT_EQ(entries.size(), 3u);
    const std::vector<std::string> paths{entries[0]["path"], entries[1]["path"], entries[2]["path"]};
    EXPECT_EQ(paths, (std::vector<std::string>{"/media/a", "/media/a", "/media/b"}));
    for (const json& entry : entries) {
        EXPECT_EQ(entry["program"], "kalvorne-cli");
        EXPECT_EQ(entry["write"], "ok");
        EXPECT_EQ(entry["verification"], "passed");
        EXPECT_EQ(entry["eject"], "not requested");
        EXPECT_EQ(entry["profileId"], nullptr);
    }
    // Each drive event carries the journal's entry.
    EXPECT_EQ(events()[1]["sha256"], entries[0]["sha256"]);
}

// Between two looks the program waits in steps of 100 ms (for Ctrl+C) up to 500 ms, and looks again
// as soon as the system tells of a mount change.
TEST_F(CliTest, waitingLooksAgainAtOnceWhenTheMountsChange) {
    using namespace std::chrono_literals;
    devices.polls = {{0, ""}, {0, ""}, {1, "/media/a"}};
    services.waitForMountChange = [this](std::chrono::milliseconds timeout) {
        waits.emplace_back(count("find_device_volume"), timeout);
        return waits.size() == 7; // a drive was mounted during the second wait's second step
    };
    ASSERT_EQ(run({"write", "--file", file(kValidConfig), "--wait"}), kExitOk) << err.str();
    // The first look is followed by five steps of 100 ms, the full 500 ms, all marked with one
    // lookup made. The second look is followed by two steps only, because the seventh wait reports
    // a change, and the third look then finds the drive. A wait that ignored the report would show
    // three more entries marked 2.
    const std::vector<std::pair<int, std::chrono::milliseconds>> expected{
        {1, 100ms}, {1, 100ms}, {1, 100ms}, {1, 100ms}, {1, 100ms}, {2, 100ms}, {2, 100ms}};
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(count("find_device_volume"), 3);
    EXPECT_EQ(count("write_config_to_device"), 1);
}

// A drive is plugged in and waiting for three is asked for, so the run has every chance to touch
// one. The only command allowed is the read of the file. The issues go to standard output as the
// result of the check, while the refusal goes to standard error.
TEST_F(CliTest, anInvalidConfigurationIsRefusedBeforeAnyDriveIsTouched) {
    devices.polls = {{1, "/media/a"}};
    const std::string config = file(kInvalidConfig);
    ASSERT_EQ(run({"write", "--file", config, "--wait", "--count", "3", "--eject"}), kExitInvalidConfig);
    for (const std::string& call : devices.calls) {
        EXPECT_EQ(call, "read_text_file") << "no device command before validation passed";
    }
    EXPECT_NE(out.str().find("error: Wake: Wake time must be HH:MM (00:00\u201323:59)."), std::string::npos)
        << out.str();
    EXPECT_NE(err.str().find("The configuration has errors: nothing was written."), std::string::npos);
    EXPECT_TRUE(journal().empty());
}

TEST_F(CliTest, aFileThatSetsNoSettingIsRefusedByCheckAndWrite) {
    devices.polls = {{1, "/media/a"}};
    struct Case {
        std::string name;
        std::string bytes;
        std::string warnings; // on standard error, before the refusal
    };
    // The last text is built with an explicit length of 18 because it contains zero bytes: without
    // it the string would end after the first 8. It gives no warning, while the one readable line
    // that is no setting is quoted in a warning before the refusal.
    const Case cases[] = {
        {"empty", "", ""},
        {"sections and comments only", "[SETTINGS]\n; nothing\n", ""},
        {"/etc/hostname", "my-laptop\n", "kalvorne-cli: warning: Ignored line: my-laptop\n"},
        {"not UTF-8", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF\xD8", 18), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("nothing.txt", c.bytes).string();
        EXPECT_EQ(run({"check", path}), kExitInvalidConfig);
        EXPECT_EQ(err.str(), c.warnings + "kalvorne-cli: " + path +
                                 " sets none of the Q-4800's settings: it is empty or no CONFIG.TXT.\n");
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(run({"write", "--file", path, "--wait", "--count", "3", "--eject"}), kExitInvalidConfig);
        EXPECT_EQ(err.str(), c.warnings + "kalvorne-cli: " + path +
                                 " sets none of the Q-4800's settings: it is empty or no CONFIG.TXT. "
                                 "Nothing was written.\n");
        // run() cleared the calls of the preceding check, so this list belongs to the write alone.
        // Comparing it whole, and not just counting lookups, also rules out a wait or a hand-off
        // that began before the refusal.
        EXPECT_TRUE(devices.calls == std::vector<std::string>{"read_text_file"}) << "no drive looked at";
        ASSERT_EQ(run({"write", "--file", path, "--json"}), kExitInvalidConfig);
        EXPECT_EQ(events().back()["event"], "error");
    }
    EXPECT_TRUE(devices.configOnDrive.empty());
    EXPECT_TRUE(journal().empty());

    // One setting among lines the device does not know is a configuration, with its warnings.
    ASSERT_EQ(run({"write", "--file", file("Brightness=3\nFormat=GPX\n")}), kExitOk);
    EXPECT_EQ(err.str(), "kalvorne-cli: warning: Unknown key: Brightness\n");
    EXPECT_EQ(journal().size(), 1u);
}

// Without --wait the program looks once and gives up, with the same status for no drive and for
// several but with a different message. In the last part one drive is there, and the plain output
// is compared whole to fix its wording.
TEST_F(CliTest, withoutWaitTheDriveMustBeThereAlone) {
    const std::string config = file(kValidConfig);
    struct Case {
        unsigned drives;
        std::string_view message;
    };
    for (const Case& c :
         {Case{0, "Q-4800 not found. Plug in the device and wait until a drive named Q-4800 appears."},
          Case{2, "Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then "
                  "try again."}}) {
        devices.polls = {{c.drives, ""}};
        // Back to the start of the new script. run() leaves the position alone, and a position of
        // 1 from the case before would make the list look used up.
        devices.pollIndex = 0;
        EXPECT_EQ(run({"write", "--file", config}), kExitNoDevice);
        EXPECT_EQ(err.str(), "kalvorne-cli: " + std::string(c.message) + "\n");
        EXPECT_EQ(count("write_config_to_device"), 0);
    }
    devices.polls = {{1, "/media/a"}};
    devices.pollIndex = 0;
    EXPECT_EQ(run({"write", "--file", config}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              "Drive 1 of 1 (/media/a): write ok, verification passed, eject not requested.\nDone: 1 of "
              "1 drive(s) written.\n");
}

TEST_F(CliTest, ctrlCDuringADriveFinishesItAndStopsBeforeTheNext) {
    devices.polls = {{1, "/media/a"}, {0, ""}};
    // The stop is raised just before the write is carried out, the earliest moment at which the
    // drive is already under way. The read-back and the eject still have to follow, since stopping
    // here would leave a drive written but not verified.
    devices.onCall = [this](std::string_view name) {
        if (name == "write_config_to_device") {
            stop = StopSignal::Interrupt;
        }
    };
    const std::string config = file(kValidConfig);
    EXPECT_EQ(run({"write", "--file", config, "--count", "3", "--eject", "--json"}), kExitInterrupted);
    EXPECT_EQ(count("read_device_state"), 1) << "the drive under way is still verified";
    EXPECT_EQ(count("eject_device_volume"), 1) << "and ejected";
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0]["eject"], "ejected");
    EXPECT_EQ(events().back()["event"], "stopped");
    EXPECT_EQ(events().back()["done"], 1);
    // One lookup in all means that the stop is noticed before the program even checks whether the
    // finished drive has been unplugged. The second entry of the script is never reached.
    EXPECT_EQ(count("find_device_volume"), 1) << "no further drive is looked for";

    // While waiting for a drive, Ctrl+C ends at once.
    devices.onCall = nullptr;
    devices.polls = {{0, ""}};
    devices.pollIndex = 0;
    stop = StopSignal::None;
    // Raises the stop from inside a wait step and reports no mount change, so only the stop
    // request can end the waiting. If it were not asked for between steps, this run would go on
    // forever, as the script offers no drive.
    services.waitForMountChange = [this](std::chrono::milliseconds) {
        stop = StopSignal::Interrupt;
        return false;
    };
    EXPECT_EQ(run({"write", "--file", config, "--wait"}), kExitInterrupted);
    EXPECT_EQ(count("write_config_to_device"), 0);
    EXPECT_EQ(out.str().substr(out.str().rfind("Stopped")), "Stopped: 0 of 1 drive(s) written.\n");
}

// SIGTERM and SIGHUP stop as Ctrl+C does; the exit status is 128 plus the signal's number, also when the
// drive under way was the last one, so that a calling script learns of the stop.
TEST_F(CliTest, eachStopRequestFinishesTheDriveThenExitsWithItsSignalsStatus) {
    const std::string config = file(kValidConfig);
    struct Case {
        StopSignal signal;
        int status;
    };
    // With one drive the count is already reached when the stop arrives, so the last record is
    // done; with two it is stopped. The status is the signal's in both cases: hang-up is 1, giving
    // 129, interrupt is 2, giving 130, and terminate is 15, giving 143.
    for (const Case c : {Case{StopSignal::HangUp, 129}, Case{StopSignal::Interrupt, 130},
                         Case{StopSignal::Terminate, 143}}) {
        for (const int drives : {1, 2}) {
            SCOPED_TRACE(testing::Message()
                         << "signal " << static_cast<int>(c.signal) << ", " << drives << " drive(s)");
            stop = StopSignal::None;
            devices.polls = {{1, "/media/a"}};
            devices.pollIndex = 0;
            // The stop comes while the drive is being ejected.
            devices.onCall = [this, c](std::string_view name) {
                if (name == "eject_device_volume") {
                    stop = c.signal;
                }
            };
            // The journal lives in the temporary folder and grows through all six rounds, so each
            // round compares with the size it found and looks at the last entry only.
            const std::size_t journalled = journal().size();
            EXPECT_EQ(
                run({"write", "--file", config, "--count", std::to_string(drives), "--eject", "--json"}),
                c.status);
            EXPECT_EQ(count("eject_device_volume"), 1);
            EXPECT_EQ(count("find_device_volume"), 1) << "no further drive is looked for";
            ASSERT_EQ(journal().size(), journalled + 1);
            EXPECT_EQ(journal().back()["write"], "ok");
            EXPECT_EQ(journal().back()["verification"], "passed");
            EXPECT_EQ(journal().back()["eject"], "ejected");
            EXPECT_EQ(events().back()["event"], drives == 1 ? "done" : "stopped");
            EXPECT_EQ(events().back()["done"], 1);
        }
    }
    devices.onCall = nullptr;

    // A command that only reads ends as it would, and then tells of the stop.
    stop = StopSignal::Terminate;
    EXPECT_EQ(run({"profiles"}), kExitTerminated);
    // A failure says more than a stop that came with it.
    EXPECT_EQ(run({"write", "--file", file(kInvalidConfig)}), kExitInvalidConfig);
}

TEST_F(CliTest, aFailingStepEndsTheRunAndIsJournalled) {
    const std::string config = file(kValidConfig);
    struct Case {
        std::string name;
        std::function<void(FakeDevices&)> arrange;
        std::string write, verification, eject, message;
        int ejectCalls;
    };
    // In all three cases --eject is given and yet the entry says not requested: a hand-off that
    // fails at the write or the read-back ends before the eject. A failed write also leaves the
    // verification at not checked, while a bad or missing read-back keeps the write as ok and
    // fails the verification.
    const Case cases[] = {
        {"write fails",
         [](FakeDevices& d) { d.writeError = CommandError{"No space left on device (os error 28)"}; },
         "failed", "not checked", "not requested", "No space left on device (os error 28)", 0},
        {"read back differs", [](FakeDevices& d) { d.readBackOverride = "Format=GPX\n"; }, "ok", "failed",
         "not requested", "CONFIG.TXT on the drive does not hold the configuration that was written.", 0},
        {"drive gone before the read-back", [](FakeDevices& d) { d.goneOnReadBack = true; }, "ok", "failed",
         "not requested", "The drive was gone before CONFIG.TXT could be read back.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object drops the errors, overrides and written files of the case before, along
        // with the poll position. The journal is not part of it, which is why its size is taken
        // again for each case.
        devices = FakeDevices{};
        devices.polls = {{1, "/media/a"}};
        c.arrange(devices);
        const auto before = journal().size();
        EXPECT_EQ(run({"write", "--file", config, "--count", "2", "--eject"}), kExitFailed);
        EXPECT_EQ(count("eject_device_volume"), c.ejectCalls);
        EXPECT_EQ(count("write_config_to_device"), 1) << "no second drive after a failure";
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        const auto entries = journal();
        ASSERT_EQ(entries.size(), before + 1);
        EXPECT_EQ(entries.back()["write"], c.write);
        EXPECT_EQ(entries.back()["verification"], c.verification);
        EXPECT_EQ(entries.back()["eject"], c.eject);
        EXPECT_EQ(entries.back()["message"], c.message);
    }
}

// The run counts loggers, by their volume ids: one written before and plugged in again is left alone,
// and one written and read back whose eject failed counts, the run going on once it is removed by hand.
TEST_F(CliTest, aLoggerWrittenBeforeIsLeftAloneAndAFailedEjectStillCounts) {
    const std::string config = file(kValidConfig);
    const std::string stuck = "Could not eject Q-4800 automatically (busy).";
    devices.polls = {{1, "/media/q"}, {0, ""}, // logger A, written and ejected
                     {1, "/media/q"}, {0, ""}, // A again
                     {1, "/media/q"},          // B, its eject fails
                     {1, "/media/q"}, {0, ""}, // B still there, then removed by hand
                     {1, "/media/q"}};         // C
    // The loggers share one root, so the number of polls decides which one it is. A is found at
    // polls 1 and 3, B at poll 5 and still there at poll 6, and C at poll 8, which gives the
    // limits 3 and 6.
    devices.volumeIdAt = [](const std::string&, std::size_t polls) {
        return polls <= 3 ? "AAAA-0001" : polls <= 6 ? "BBBB-0002" : "CCCC-0003";
    };
    // The hook sets or clears the error just before the eject is answered. Only B is handed off at
    // poll 5, so A, ejected at poll 1, and C, ejected at poll 8, both succeed.
    devices.onCall = [&](std::string_view name) {
        if (name == "eject_device_volume") {
            devices.ejectError = devices.pollIndex == 5 ? std::optional(stuck) : std::nullopt;
        }
    };
    const auto before = journal().size();
    // All three loggers are written, yet the status is not plain success: it tells a calling
    // script that at least one drive has to be removed by hand. The done record still counts 3,
    // because an eject comes after the write has been verified.
    EXPECT_EQ(run({"write", "--file", config, "--count", "3", "--eject", "--json"}), kExitNotEjected)
        << err.str();
    EXPECT_EQ(count("write_config_to_device"), 3) << "A, B and C, each once";
    const auto names = eventNames();
    EXPECT_EQ(std::ranges::count(names, "repeated"), 1);
    const auto all = events();
    const auto repeated = std::ranges::find(all, json("repeated"), [](const json& e) { return e["event"]; });
    ASSERT_NE(repeated, all.end());
    EXPECT_EQ((*repeated)["message"],
              "This Q-4800 was already written in this run \u2014 unplug it and plug in the next one.");
    EXPECT_EQ(events().back()["event"], "done");
    EXPECT_EQ(events().back()["done"], 3) << "B counts: written and read back";
    EXPECT_NE(out.str().find(stuck), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("remove them safely by hand"), std::string::npos) << out.str();

    const auto entries = journal();
    ASSERT_EQ(entries.size(), before + 3) << "A's second plugging is not journalled";
    std::vector<std::string> volumes;
    std::vector<std::string> ejects;
    for (std::size_t i = before; i < entries.size(); ++i) {
        volumes.push_back(entries[i]["volumeId"]);
        ejects.push_back(entries[i]["eject"]);
    }
    EXPECT_EQ(volumes, (std::vector<std::string>{"AAAA-0001", "BBBB-0002", "CCCC-0003"}));
    EXPECT_EQ(ejects, (std::vector<std::string>{"ejected", "failed", "ejected"}));

    // One drive whose eject fails: written, with the status that says so.
    devices = FakeDevices{};
    devices.polls = {{1, "/media/q"}};
    devices.ejectError = stuck;
    EXPECT_EQ(run({"write", "--file", config, "--eject"}), kExitNotEjected);
}

TEST_F(CliTest, aDriveAnotherProgramWritesIsPassedOverWhileWaiting) {
    const std::string config = file(kValidConfig);
    const CommandError busy = device::busyError("Q-4800");
    int writes = 0;
    devices.writeError = busy;
    // The counter rises only for writes, because the name is tested first. The first write meets
    // the busy error; when the second arrives, the error is lifted before the call is answered, so
    // that one succeeds.
    devices.onCall = [&](std::string_view name) {
        if (name == "write_config_to_device" && ++writes == 2) {
            devices.writeError.reset();
        }
    };
    // The second /media/a is the busy drive still plugged in. It must not be tried again, or it
    // would use up the second write, which succeeds, and /media/a would be written instead of
    // /media/b.
    devices.polls = {{1, "/media/a"}, {1, "/media/a"}, {0, ""}, {1, "/media/b"}};
    const auto before = journal().size();
    EXPECT_EQ(run({"write", "--file", config, "--wait", "--json"}), kExitOk) << err.str();
    EXPECT_EQ(count("write_config_to_device"), 2) << "the busy drive once, then the next one";
    EXPECT_EQ(devices.configOnDrive.count("/media/a"), 0u);
    EXPECT_EQ(devices.lastWrittenRoot, "/media/b");
    const auto names = eventNames();
    EXPECT_NE(std::ranges::find(names, "busy"), names.end());
    const auto entries = journal();
    ASSERT_EQ(entries.size(), before + 1) << "nothing written, nothing journalled";
    EXPECT_EQ(entries.back()["path"], "/media/b");

    // Without waiting, the refusal is the answer.
    devices = FakeDevices{};
    devices.writeError = busy;
    devices.polls = {{1, "/media/a"}};
    EXPECT_EQ(run({"write", "--file", config}), kExitFailed);
    EXPECT_NE(err.str().find(busy.message), std::string::npos) << err.str();
    EXPECT_EQ(journal().size(), before + 1);
}

TEST_F(CliTest, profilesAreFoundByIdOrNameAndRecordedInTheJournal) {
    // Moves the clock on by a second after each save, because the id contains the time in seconds.
    // The host starts at 1700000000, so Broken, the fourth profile saved, gets 1700000003, and the
    // two named Twin get different ids.
    const auto save = [this](const std::string& name, std::string_view text) {
        const auto saved = backend::dispatchWith(
            "save_profile", {{"deviceId", "q4800"}, {"displayName", name}, {"text", text}}, host.services());
        EXPECT_TRUE(saved);
        host.now += std::chrono::seconds(1);
        return (*saved)["id"].get<std::string>();
    };
    const std::string club = save("Club", kValidConfig);
    const std::string twinA = save("Twin", kValidConfig);
    const std::string twinB = save("Twin", kValidConfig);
    save("Broken", kInvalidConfig);
    // Café composed and decomposed: one name to the eye, and to --profile.
    const std::string cafeComposed = save("Caf\xC3\xA9", kValidConfig);
    const std::string cafeDecomposed = save("CAFE\xCC\x81", kValidConfig);
    // The literal is split because a hexadecimal escape takes in all hexadecimal digits that
    // follow, and the letter e is one of them. The search below for STRASSE finds this profile,
    // which needs full case folding and not just a change of single letters.
    const std::string strasse = save("Stra\xC3\x9F"
                                     "e",
                                     kValidConfig);
    // Too long for a file name as it stands: the id is shortened, the name kept whole.
    const std::string longName(300, 'L');
    const std::string longId = save(longName, kValidConfig);

    // The built-in Default first, as in the window's list.
    ASSERT_EQ(run({"profiles"}), kExitOk);
    EXPECT_TRUE(out.str().starts_with("default\tDefault\tbuilt-in\nconfig-broken-1700000003\tBroken\t20"))
        << out.str();
    ASSERT_EQ(run({"profiles", "--json"}), kExitOk);
    // Eight saved profiles and the built-in one make 9. The saved ones are listed by name and not
    // by age: Broken, the two spellings of the accented name, then Club, which was saved first and
    // yet stands at index 4.
    ASSERT_EQ(events().size(), 9u);
    EXPECT_EQ(events()[0]["id"], "default");
    EXPECT_EQ(events()[0]["builtIn"], true);
    EXPECT_EQ(events()[4]["id"], club);
    EXPECT_EQ(events()[4]["name"], "Club");
    EXPECT_EQ(events()[4]["builtIn"], false);
    EXPECT_TRUE(events()[4]["updatedAt"].is_string());

    devices.polls = {{1, "/media/a"}};
    struct Case {
        std::string wanted;
        int status;
        std::optional<std::string> id;
        std::string message;
    };
    const Case cases[] = {
        {club, kExitOk, club, ""},
        {"Club", kExitOk, club, ""},
        {twinB, kExitOk, twinB, ""},
        {"Twin", kExitFailed, std::nullopt, "Several profiles are named Twin; give the id of one: "},
        {"default", kExitOk, "default", ""},
        {"Nowhere", kExitFailed, std::nullopt, "No profile is named Nowhere or has that id."},
        {"Broken", kExitInvalidConfig, std::nullopt, "The configuration has errors"},
        {"club", kExitOk, club, ""},
        {"CLUB", kExitOk, club, ""},
        {"twin", kExitFailed, std::nullopt, "Several profiles are named twin; give the id of one: "},
        {"caf\xC3\xA9", kExitFailed, std::nullopt, "Several profiles are named caf\xC3\xA9"},
        {cafeDecomposed, kExitOk, cafeDecomposed, ""},
        {"STRASSE", kExitOk, strasse, ""},
        {longName, kExitOk, longId, ""},
        {"DEFAULT", kExitOk, "default", ""},
    };
    // The drive stays plugged in for all cases, as its single poll repeats. An empty message is
    // found in any text, so the successful cases are judged by status and journal alone. A refused
    // name must leave the journal at its size, a found one adds exactly one entry with the
    // profile's id.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const auto before = journal().size();
        EXPECT_EQ(run({"write", "--profile", c.wanted}), c.status);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        if (c.wanted == "caf\xC3\xA9") {
            EXPECT_NE(err.str().find(cafeComposed), std::string::npos);
            EXPECT_NE(err.str().find(cafeDecomposed), std::string::npos);
        }
        if (c.wanted == "Twin") {
            EXPECT_NE(err.str().find(twinA), std::string::npos);
            EXPECT_NE(err.str().find(twinB), std::string::npos);
        }
        const auto entries = journal();
        ASSERT_EQ(entries.size(), before + (c.id ? 1 : 0));
        if (c.id) {
            EXPECT_EQ(entries.back()["profileId"], *c.id);
        }
    }
    // The last case asked for DEFAULT in capitals. The entry holds the profile's own name and not
    // what was typed, so the journal does not depend on how a user spells it.
    EXPECT_EQ(journal().back()["profileName"], "Default");
}

// The profiles and the logger plugged in are read with the backend's decoders: an answer of another shape
// is said, never half read, and nothing is written or named.
TEST_F(CliTest, anAnswerOfAnotherShapeIsSaidAndNothingIsWritten) {
    // A copy of the fixture's function, taken before services.dispatch is replaced; calling the
    // member from the new lambda would recurse without end. The new one answers three commands
    // with an array of one object whose id is a number, and hands on everything else.
    const Dispatch backend = services.dispatch;
    services.dispatch = [&backend](std::string_view name, const json& args) -> CommandResult {
        if (name == "list_profiles" || name == "find_profiles" || name == "read_logger_identity") {
            return CommandResult(nlohmann::ordered_json::array({{{"id", 1}}}));
        }
        return backend(name, args);
    };
    devices.polls = {{1, "/media/a"}};
    // The scripted drive does have a volume id, so naming it would work if the answer had its
    // usual form. The failure must come from the answer's shape alone, and the last check makes
    // sure that no name was stored for this id.
    devices.volumeIds["/media/a"] = "1A2B-3C4D";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"profiles"}, "Internal error: the answer to list_profiles has an unexpected shape."},
        {{"write", "--profile", "Club"},
         "Internal error: the answer to find_profiles has an unexpected shape."},
        {{"name", "Station 3"}, std::string(backend::logger_text::kNoIdentity)},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.front());
        EXPECT_EQ(run(args), kExitFailed);
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(backend::loggerName("1A2B-3C4D", host.services()));
}

// Worded for one look; the JSON records keep the window's texts.
TEST_F(CliTest, statusTellsTheDrivesStateOnce) {
    struct Case {
        std::string name;
        unsigned drives;
        bool hasState;
        std::optional<std::string> config;
        std::optional<std::string> info;
        int status;
        std::string state;
        std::string plain;
    };
    // The state comes from what is on the drive: a CONFIG.TXT means waiting, an INFO.TXT alone
    // means taken, neither means connected. The last case has a CONFIG.TXT but no
    // read_device_state, so the program cannot know of it and says connected, still with status
    // kExitOk.
    const Case cases[] = {
        {"none",
         0,
         true,
         {},
         {},
         kExitNoDevice,
         "none",
         "No Q-4800 drive found. Plug in the device via USB; its volume label must be Q-4800.\n"},
        {"several",
         3,
         true,
         {},
         {},
         kExitNoDevice,
         "several",
         "Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again.\n"},
        {"connected", 1, true, {}, {}, kExitOk, "connected", "Q-4800 connected (/media/a)\n"},
        {"waiting",
         1,
         true,
         "Format=CSV\n",
         {},
         kExitOk,
         "waiting",
         "Q-4800 connected (/media/a)\nCONFIG.TXT is waiting for the device: unplug it and long-press the "
         "power "
         "button.\n"},
        {"taken",
         1,
         true,
         {},
         "FW=1.2\n",
         kExitOk,
         "taken",
         "Q-4800 connected (/media/a)\nThe device took the settings: INFO.TXT is on the drive.\n"},
        {"no read-back", 1, false, "Format=CSV\n", {}, kExitOk, "connected", "Q-4800 connected (/media/a)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices = FakeDevices{};
        devices.polls = {{c.drives, c.drives == 1 ? "/media/a" : ""}};
        devices.hasDeviceState = c.hasState;
        if (c.config) {
            devices.configOnDrive["/media/a"] = *c.config;
        }
        devices.infoText = c.info;
        EXPECT_EQ(run({"status"}), c.status);
        EXPECT_EQ(out.str(), c.plain);
        devices.pollIndex = 0;
        EXPECT_EQ(run({"status", "--json"}), c.status);
        ASSERT_EQ(events().size(), 1u);
        EXPECT_EQ(events()[0]["state"], c.state);
        EXPECT_EQ(events()[0]["matchCount"], c.drives);
        if (c.drives == 0) {
            EXPECT_EQ(
                events()[0]["message"],
                "Waiting for Q-4800\u2026 Plug in the device via USB. The volume label must be Q-4800.");
        }
    }
    // devices still holds the drive of the last case with its CONFIG.TXT. Only the state command
    // is given back and an INFO.TXT added, so this also shows that --info prints the file while a
    // configuration is waiting.
    devices.pollIndex = 0;
    devices.hasDeviceState = true;
    devices.infoText = "FW=1.2\n";
    ASSERT_EQ(run({"status", "--info"}), kExitOk);
    EXPECT_NE(out.str().find("\nINFO.TXT:\nFW=1.2\n"), std::string::npos) << out.str();
}

TEST_F(CliTest, checkListsWarningsAndIssuesWithTheirFields) {
    // One text that gives each kind of finding: an unknown key is a warning, the wake time without
    // minutes an error, and the time zone an info, because the format ignores it. The closing line
    // counts 1 error, so neither the warning nor the info is included.
    const std::string bad = file("Brightness=3\nFormat=GPX\nSchedule=ON\nWake=7\n");
    EXPECT_EQ(run({"check", bad}), kExitInvalidConfig);
    EXPECT_EQ(err.str(), "kalvorne-cli: warning: Unknown key: Brightness\n");
    EXPECT_EQ(out.str(), "error: Wake: Wake time must be HH:MM (00:00\u201323:59).\n"
                         "info: TimeZone: Time zone has no effect for this format.\n" +
                             bad + ": 1 error(s).\n");
    EXPECT_EQ(run({"check", bad, "--json"}), kExitInvalidConfig);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"warning", "issue", "issue", "checked"}));
    // events() parses each line into JSON with sorted members, so this dump fixes the names and
    // values of the record but not the order in which they were printed.
    EXPECT_EQ(
        events()[1].dump(),
        R"({"event":"issue","key":"Wake","level":"error","message":"Wake time must be HH:MM (00:00–23:59)."})");

    // An info alone is no error.
    EXPECT_EQ(run({"check", file("Format=GPX\n")}), kExitOk);
    EXPECT_EQ(run({"check", (folder.path() / "missing.txt").string()}), kExitFailed);
    EXPECT_NE(err.str().find("missing.txt: No such file or directory"), std::string::npos) << err.str();
    EXPECT_TRUE(devices.calls == std::vector<std::string>{"read_text_file"});
}

// A line of the file that the program cannot use is quoted, but not a 300 KB one whole.
TEST_F(CliTest, checkShortensALongIgnoredLine) {
    const std::string longLine(300 * 1024, 'x');
    const std::string path = file("Format=GPX\n" + longLine + "\n");
    EXPECT_EQ(run({"check", path}), kExitOk);
    // The limit covers the whole message: the words before the quoted line take 14 characters and
    // the ellipsis takes one, which leaves kMaxWarning - 15 for the line itself. The program's
    // name and the word warning stand outside the limit.
    const std::string warning =
        "kalvorne-cli: warning: Ignored line: " + std::string(Output::kMaxWarning - 15, 'x') + "\u2026\n";
    EXPECT_EQ(err.str(), warning);
    // Scripts get the warning whole.
    EXPECT_EQ(run({"check", path, "--json"}), kExitOk);
    EXPECT_EQ(events().at(0).value("message", ""), "Ignored line: " + longLine);
}

TEST_F(CliTest, journalPrintsEveryEntryOrTheLastOnes) {
    devices.polls = {{1, "/a"}, {0, ""}, {1, "/b"}};
    ASSERT_EQ(run({"write", "--file", file(kValidConfig), "--count", "2"}), kExitOk);
    // Shown in local time; the file keeps UTC.
    ::setenv("TZ", "XST-2", 1);
    ::tzset();
    // In the POSIX notation of TZ the sign is reversed, so XST-2 lies two hours east of UTC. The
    // host's time 1700000000 is 22:13:20 UTC on 14 November 2023 and therefore shows as 00:13:20
    // +02:00 on the 15th, which tests the change of date as well.
    ASSERT_EQ(run({"journal"}), kExitOk);
    ::unsetenv("TZ");
    ::tzset();
    const std::string hash = journal()[0]["sha256"];
    EXPECT_EQ(out.str(), "2023-11-15 00:13:20 +02:00  kalvorne-cli  /a  sha256 " + hash +
                             "  write ok, verification passed, eject not requested\n"
                             "2023-11-15 00:13:20 +02:00  kalvorne-cli  /b  sha256 " +
                             hash + "  write ok, verification passed, eject not requested\n");
    ASSERT_EQ(run({"journal", "--last", "1", "--json"}), kExitOk);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0]["event"], "entry");
    EXPECT_EQ(events()[0]["path"], "/b");
    // A line as written goes out as it is, after the event's name; one in another form, re-encoded.
    const auto file = backend::journalFile(host.services());
    ASSERT_TRUE(file);
    const std::string lines = tests::readBytes(*file);
    const std::string first = lines.substr(0, lines.find('\n'));
    // The same entry with its members in another order.
    std::ofstream(*file, std::ios::app | std::ios::binary) << json::parse(first).dump() << "\n";
    // The stream that appended the line above was a temporary, so it is flushed and closed by now.
    // The appended entry has the same content with sorted members and plays a line in a form other
    // than the one the backend writes.
    ASSERT_EQ(run({"journal", "--json"}), kExitOk);
    // The stored line is expected byte for byte: its opening brace is replaced by one that already
    // carries the event's name. For the re-ordered third entry the same text is expected, so
    // re-encoding must bring the members back to their usual order.
    const std::string expected = R"({"event":"entry",)" + first.substr(1) + "\n";
    EXPECT_EQ(out.str().substr(0, expected.size()), expected);
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[2], events()[0]);
    EXPECT_EQ(out.str().substr(out.str().rfind(R"({"event")")), expected);
}

TEST_F(CliTest, commandLinesThatAreNotUnderstoodExitWithStatusTwo) {
    // Each list fails in its own way: no command, an unknown one, a missing or doubled source, an
    // option without value, a number out of range or not a number, an option of another command,
    // too many or too few operands. None may reach the backend, which the empty list of calls
    // shows.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"frobnicate"},
        {"write"},
        {"write", "--profile", "a", "--file", "b"},
        {"write", "--file"},
        {"write", "--file", "x", "--count", "0"},
        {"write", "--file", "x", "--count", "three"},
        {"write", "--file", "x", "--info"},
        {"check"},
        {"check", "a", "b"},
        {"status", "extra"},
        {"journal", "--last", "-1"},
        {"profiles", "--json=yes"},
        {"profiles", "--verbose"},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(run(args), kExitUsage) << ::testing::PrintToString(args);
        EXPECT_NE(err.str().find("Try 'kalvorne-cli --help'."), std::string::npos) << err.str();
        EXPECT_TRUE(devices.calls.empty());
    }
    EXPECT_EQ(run({"frobnicate", "--json"}), kExitUsage);
    EXPECT_EQ(events().at(0)["event"], "error") << "scripts read errors from the same stream";
    EXPECT_EQ(run({"--help"}), kExitOk);
    EXPECT_NE(out.str().find("Exit statuses:"), std::string::npos);
    // Errors in plain output name the program; JSON records do not.
    EXPECT_EQ(run({"frobnicate"}), kExitUsage);
    EXPECT_EQ(err.str(), "kalvorne-cli: Unknown command frobnicate. Try 'kalvorne-cli --help'.\n");
    EXPECT_EQ(run({"frobnicate", "--json"}), kExitUsage);
    EXPECT_EQ(events().at(0)["message"], "Unknown command frobnicate. Try 'kalvorne-cli --help'.");
    // Asking for help does not rescue an unknown command: the error wins, with the same text as
    // without --help.
    EXPECT_EQ(run({"frobnicate", "--help"}), kExitUsage);
    EXPECT_EQ(err.str(), "kalvorne-cli: Unknown command frobnicate. Try 'kalvorne-cli --help'.\n");
}

// A command takes the options that its help names, and refuses every other: the argument table holds both,
// and they must agree.
TEST(CliArguments, eachCommandTakesTheOptionsItsHelpNamesAndNoOther) {
    const std::vector<std::string> flags{"--eject", "--wait", "--info", "--clear", "--csv"};
    const std::vector<std::string> valued{"--out", "--roster", "--profile", "--file", "--count", "--last"};
    std::vector<std::string> options = flags;
    options.insert(options.end(), valued.begin(), valued.end());
    for (const std::string command :
         {"profiles", "check", "status", "write", "journal", "name", "loggers", "read", "diff"}) {
        const std::optional<std::string> help = kc::cli::commandHelp(command);
        ASSERT_TRUE(help) << command;
        for (const std::string& option : options) {
            std::vector<std::string> args{command, option};
            // Options that take a value get 1, which also passes as a number for --count and
            // --last. Without it the parser would stop at the missing value and the question of
            // whether the option fits the command would never be reached.
            if (std::ranges::find(valued, option) != valued.end()) {
                args.emplace_back("1");
            }
            const auto parsed = kc::cli::parseArguments(args);
            ASSERT_TRUE(parsed) << command << " " << option;
            const auto misplaced = kc::cli::misplacedOption(*parsed);
            // The whole message is compared, so some other complaint about the bare command line
            // does not pass for a refusal of the option. The blank after the option in the help
            // search keeps one option from matching the beginning of a longer one.
            const bool refused =
                misplaced && misplaced->message.english == option + " does not go with " + command + ".";
            const bool named = help->find("\n  " + option + " ") != std::string::npos;
            EXPECT_EQ(refused, !named) << command << " " << option;
        }
    }
}

TEST_F(CliTest, versionAndTheHelpOfEachCommand) {
    EXPECT_EQ(run({"--version"}), kExitOk);
    EXPECT_EQ(out.str(), "kalvorne-cli " KC_VERSION "\n");
    EXPECT_EQ(run({"--version", "--json"}), kExitOk);
    EXPECT_EQ(events().at(0).dump(), R"({"event":"version","text":"kalvorne-cli )" KC_VERSION R"("})");

    // Each command's help: its own synopsis and options, none of another's, and the statuses it can
    // end with.
    struct Case {
        std::string command;
        std::vector<std::string> has;
        std::vector<std::string> lacks;
    };
    // The parts that must be absent matter as much as those present: an exit status or option in
    // the wrong help would promise something the command does not do. The statuses are searched
    // with the blanks around them, so that a digit inside another word or number does not count.
    const Case cases[] = {
        {"profiles", {"Usage: kalvorne-cli profiles [--json]", "  1    "}, {"--last", "  3 ", "  4 ", "130"}},
        {"check",
         {"Usage: kalvorne-cli check FILE", "  3    the configuration has errors"},
         {"--info", "  4 "}},
        {"status",
         {"Usage: kalvorne-cli status [--info]", "  --info ", "  4    no Q-4800 drive"},
         {"  3 ", "--eject"}},
        {"write",
         {"Usage: kalvorne-cli write (--profile NAME-OR-ID | --file FILE)", "  --count N ", "  --eject ",
          "  3    ", "  4    ", "  130  stopped with Ctrl+C"},
         {"--info", "--last"}},
        {"journal", {"Usage: kalvorne-cli journal [--last N]", "  --last N "}, {"  3 ", "  4 ", "--count"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Help can be asked for after the command or with -h before it, and both must give the
        // same command's text rather than the general one.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{c.command, "--help"}, std::vector<std::string>{"-h", c.command}}) {
            ASSERT_EQ(run(args), kExitOk) << err.str();
            const std::string help = out.str();
            for (const std::string& part : c.has) {
                EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
            }
            for (const std::string& part : c.lacks) {
                EXPECT_EQ(help.find(part), std::string::npos) << part << "\n" << help;
            }
            for (const std::string_view common :
                 {"  --json ", "  0    ", "  2    the command line is not understood"}) {
                EXPECT_NE(help.find(common), std::string::npos) << common;
            }
        }
        EXPECT_TRUE(devices.calls.empty());
    }
}

// The plain output in the user's language: the help, the messages of the program, the model and the
// hand-off, with their values; the device's words and the results' codes stay, and --json stays English.
TEST_F(CliTest, plainOutputInTheUsersLanguageAndJsonInEnglish) {
    services.language = "de";
    ASSERT_EQ(run({"write", "--help"}), kExitOk);
    EXPECT_TRUE(out.str().starts_with("Aufruf: kalvorne-cli write (--profile NAME-ODER-ID | --file DATEI)"))
        << out.str();
    EXPECT_NE(out.str().find("\nOptionen:\n  --profile NAME-ODER-ID   Das gespeicherte Profil"),
              std::string::npos);
    EXPECT_NE(out.str().find("\nExit-Status:\n  0    alle Laufwerke beschrieben\n"), std::string::npos);

    // The same text as in the English check test, so the two can be compared line by line. The key
    // names and the quoted unknown key stay as they are, since they are words of the file and not
    // of the program.
    const std::string bad = file("Brightness=3\nFormat=GPX\nSchedule=ON\nWake=7\n");
    EXPECT_EQ(run({"check", bad}), kExitInvalidConfig);
    EXPECT_EQ(err.str(), "kalvorne-cli: Warnung: Unbekannter Schlüssel: Brightness\n");
    EXPECT_EQ(out.str(), "Fehler: Wake: Die Weckzeit muss HH:MM lauten (00:00\u201323:59).\n"
                         "Hinweis: TimeZone: Die Zeitzone wirkt sich bei diesem Format nicht aus.\n" +
                             bad + ": 1 Fehler.\n");
    EXPECT_EQ(run({"check", bad, "--json"}), kExitInvalidConfig);
    EXPECT_EQ(events()[0].dump(), R"({"event":"warning","message":"Unknown key: Brightness"})");
    EXPECT_EQ(
        events()[1].dump(),
        R"({"event":"issue","key":"Wake","level":"error","message":"Wake time must be HH:MM (00:00–23:59)."})");

    // A device's failure inside the drive's line, in the same language.
    devices.polls = {{1, "/media/a"}};
    // Built from the pattern and its value, so the error carries a code. That is what lets the
    // program show the German text with Q-4800 put in, although the error passes through the
    // hand-off first.
    devices.writeError = errorOf(device::text::kUnmountedDuringWrite, {"Q-4800"});
    EXPECT_EQ(run({"write", "--file", file(kValidConfig)}), kExitFailed);
    EXPECT_NE(err.str().find("kalvorne-cli: Q-4800 wurde ausgehängt, bevor das Schreiben fertig war."),
              std::string::npos)
        << err.str();
    devices.writeError.reset();
    devices.polls = {{0, ""}};

    services.language = "fr";
    EXPECT_EQ(run({"status"}), kExitNoDevice);
    EXPECT_EQ(out.str(),
              "Aucun lecteur Q-4800 trouvé. Branchez l’appareil en USB\u202f; le nom du lecteur doit "
              "être Q-4800.\n");
    EXPECT_EQ(run({"write", "--file", "x", "--last", "2"}), kExitUsage);
    EXPECT_EQ(err.str(),
              "kalvorne-cli: --last ne va pas avec write. Essayez «\u00a0kalvorne-cli --help\u00a0».\n");
    EXPECT_EQ(run({"status", "--json"}), kExitNoDevice);
    EXPECT_EQ(events().at(0).value("message", ""), std::string(text::kWaitingDevice));
    devices.polls = {{1, "/media/a"}};
    // No volume id is scripted for this drive, so it cannot be named. The record holds the English
    // text although the language is French at this point.
    EXPECT_EQ(run({"name", "Station 3", "--json"}), kExitFailed);
    EXPECT_EQ(events().at(0).value("message", ""), std::string(backend::logger_text::kNoIdentity));
}

// Every failure of the device access as a record keeps it, in English words (a hand-off outcome's or a
// journal entry's message): shown in German and French with each value kept, and a reason inside it in the
// same language.
TEST(CliText, deviceFailuresShowInTheUsersLanguageWithTheirValues) {
    namespace t = device::text;
    const auto with = [](std::string_view pattern, std::initializer_list<std::string_view> values) {
        return model::withValues(pattern, values);
    };
    const std::string label = "Q-4800";
    const std::string root = "/media/u/Q-4800";
    const std::string system = "Input/output error (os error 5)";
    struct Case {
        std::string english;
        std::vector<std::string> kept; // the values, as they are
    };
    // The second list names what must survive translation. A system message and a mount point are
    // kept word for word. Where the inner reason is one of the program's own texts, only the
    // values inside it are listed: for the missing eject tool these are the two tool names, for
    // the unknown error just the label.
    const std::vector<Case> cases{
        {with(t::kUnsupportedDevice, {"q9"}), {"q9"}},
        {with(t::kNotFound, {label}), {label}},
        {with(t::kNotMounted, {label}), {label}},
        {with(t::kSeveralDrives, {label}), {label}},
        {with(t::kNoDriveAt, {root}), {root}},
        {with(t::kCovered, {root}), {root}},
        {with(t::kNoLongerTheDrive, {"E:\\"}), {"E:\\"}},
        {with(t::kBusy, {label}), {label}},
        {with(t::kUnmountedDuringWrite, {label}), {label}},
        {with(t::kReadBackFailed, {label, system}), {label, system}},
        {with(t::kReadBackDiffers, {label, with(t::kHoldsMore, {"120"})}), {label, "120"}},
        {with(t::kReadBackDiffers, {label, with(t::kFirstDifference, {"3", "120"})}), {label, "3", "120"}},
        {with(t::kEjectFailed, {label, "target is busy"}), {label, "target is busy"}},
        {with(t::kEjectFailed, {label, t::kUnknownError}), {label}},
        {with(t::kEjectFailed, {label, t::kNoEjectTool}), {label, "udisksctl", "umount"}},
        {with(t::kEjectFailed, {label, with(t::kNoBlockDevice, {root})}), {label, root}},
        {with(t::kStillPresent, {label}), {label}},
        {with(t::kNoDriveLetter, {"?"}), {"?"}},
        {std::string(t::kRevealFailed), {}},
        {std::string(platform::kNotRegularFileText), {}},
        {std::string(platform::kWriteZeroText), {}},
    };
    for (const char* language : {"de", "fr"}) {
        text::setLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.english);
            // shown() gets nothing but the English sentence and has to recognize the pattern and
            // its values from it, as when a journal entry is displayed later. It must return
            // something other than the input, so a text without a translation fails here.
            const std::string shown = text::shown(c.english);
            EXPECT_NE(shown, c.english);
            for (const std::string& value : c.kept) {
                EXPECT_NE(shown.find(value), std::string::npos) << shown;
            }
            // Not a word of the English left in a reason that has a translation.
            EXPECT_EQ(shown.find("unknown error"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("is installed"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("bytes written"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("block device"), std::string::npos) << shown;
        }
    }
    // The language is not tied to an object, so it is set back here; otherwise a later test in the
    // same process would read French.
    text::setLanguage("");
}

// A command's failure is shown from its code, whatever its English reads like: the text it was made from,
// its values kept, a reason inside it in the same language; without code it stays as it is.
TEST(CliText, failuresShowFromTheirCode) {
    namespace t = device::text;
    const CommandError system{"Input/output error (os error 5)"};
    struct Case {
        const char* name;
        CommandError error;
        std::string german;
        std::string french;
    };
    // The cases separate code from wording. A nested error is translated along with the outer one,
    // while a system message without code is kept as it is. A value that looks like another known
    // text is not translated, and a known sentence whose code was dropped stays English, because
    // failure() goes by the code alone.
    const Case cases[] = {
        {"a reason of its own, with a value",
         errorOf(t::kEjectFailed, {"Q-4800", errorOf(t::kNoBlockDevice, {"/media/q"})}),
         "Q-4800 konnte nicht automatisch ausgeworfen werden (unter /media/q ist kein Blockgerät "
         "eingehängt). "
         "Verwenden Sie „Hardware sicher entfernen“ im Infobereich und ziehen Sie dann das Gerät ab.",
         "Impossible d’éjecter Q-4800 automatiquement (aucun périphérique bloc n’est monté sur /media/q). "
         "Utilisez «\u00a0Retirer le périphérique en toute sécurité\u00a0» dans la zone de notification, "
         "puis "
         "débranchez l’appareil."},
        {"the system's reason kept", errorOf(t::kEjectFailed, {"Q-4800", system}),
         "Q-4800 konnte nicht automatisch ausgeworfen werden (Input/output error (os error 5)). Verwenden "
         "Sie "
         "„Hardware sicher entfernen“ im Infobereich und ziehen Sie dann das Gerät ab.",
         "Impossible d’éjecter Q-4800 automatiquement (Input/output error (os error 5)). Utilisez "
         "«\u00a0Retirer le périphérique en toute sécurité\u00a0» dans la zone de notification, puis "
         "débranchez "
         "l’appareil."},
        {"a value that reads like another text", errorOf(t::kNotMounted, {"Ignored line: 3"}),
         "Ignored line: 3 ist derzeit nicht eingehängt.", "Ignored line: 3 n’est pas monté actuellement."},
        {"the same English without its code", CommandError{errorOf(t::kNotMounted, {"Q-4800"}).message},
         "Q-4800 is not currently mounted.", "Q-4800 is not currently mounted."},
        {"the system's own message", system, system.message, system.message},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts are passed by pointer to save a copy for each language. The English
        // side must be the same in both rounds, prefix included, as JSON output is taken from it.
        for (const auto& [language, expected] : {std::pair{"de", &c.german}, std::pair{"fr", &c.french}}) {
            text::setLanguage(language);
            const text::Message shown = text::failure(c.error, "x: ");
            EXPECT_EQ(shown.shown, "x: " + *expected) << language;
            EXPECT_EQ(shown.english, "x: " + c.error.message) << language;
        }
    }
    text::setLanguage("");
}

TEST(CliText, theLanguageIsTheFirstOneSpoken) {
    struct Case {
        std::vector<std::string> names;
        std::string language;
    };
    // The list is read in order of preference and a language without translation is skipped: es,
    // fr, de gives fr. English ends the search although it gives an empty result, so en_GB before
    // de means English and not German. C and POSIX do the same, and territory, encoding and
    // modifier are ignored.
    const Case cases[] = {
        {{"de_DE.UTF-8"}, "de"}, {{"fr_CA"}, "fr"}, {{"es", "fr", "de_DE.UTF-8"}, "fr"},
        {{"en_GB", "de"}, ""},   {{"C"}, ""},       {{"POSIX", "de"}, ""},
        {{"de@euro"}, "de"},     {{"it_IT"}, ""},   {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model::chosenLanguage(c.names), c.language) << testing::PrintToString(c.names);
    }
}

// On a terminal the waits share one line, rewritten in place and cleared before the next result; in
// a pipe, and in JSON even on a terminal, each is a line of its own.
TEST_F(CliTest, waitsShowAsOneLiveLineOnATerminal) {
    const std::string config = file(kValidConfig);
    // Sets the same script again for each call, since a run uses it up. Its six polls lead through
    // no drive, two drives, the first drive, the same one still plugged in, none, and then the
    // second drive.
    const auto fleet = [&](std::vector<std::string> args) {
        devices.polls = {{0, ""}, {2, ""}, {1, "/media/a"}, {1, "/media/a"}, {0, ""}, {1, "/media/b"}};
        devices.pollIndex = 0;
        return run(std::move(args));
    };
    // A carriage return followed by the sequence that erases up to the end of the row. The return
    // alone would leave the tail of a longer text standing behind a shorter one.
    const std::string clear = "\r\x1b[K";
    const std::string waiting1 =
        "Waiting for Q-4800\u2026 Plug in the device via USB. The volume label must be "
        "Q-4800. (drive 1 of 2)";
    const std::string several =
        "Multiple drives are labeled Q-4800. Unplug the extras so only one remains, then try again.";
    const std::string drive1 =
        "Drive 1 of 2 (/media/a): write ok, verification passed, eject not requested.\n";
    const std::string unplug = "Unplug the drive at /media/a to go on with drive 2 of 2.";
    const std::string waiting2 =
        "Waiting for Q-4800\u2026 Plug in the device via USB. The volume label must be "
        "Q-4800. (drive 2 of 2)";
    const std::string drive2 =
        "Drive 2 of 2 (/media/b): write ok, verification passed, eject not requested.\n";
    const std::string done = "Done: 2 of 2 drive(s) written.\n";

    services.terminalColumns = 200;
    ASSERT_EQ(fleet({"write", "--file", config, "--count", "2"}), kExitOk) << err.str();
    // A wait is written as clear plus text without a line break, so the next output has to clear
    // first. The closing line has no clear before it, because the second drive's result already
    // ended its row and no live text is left.
    EXPECT_EQ(out.str(), clear + waiting1 + clear + several + clear + drive1 + clear + unplug + clear +
                             waiting2 + clear + drive2 + done);

    services.terminalColumns = 0;
    ASSERT_EQ(fleet({"write", "--file", config, "--count", "2"}), kExitOk) << err.str();
    EXPECT_EQ(out.str(),
              waiting1 + "\n" + several + "\n" + drive1 + unplug + "\n" + waiting2 + "\n" + drive2 + done);

    services.terminalColumns = 200;
    ASSERT_EQ(fleet({"write", "--file", config, "--count", "2", "--json"}), kExitOk) << err.str();
    EXPECT_EQ(out.str().find('\r'), std::string::npos);
    EXPECT_EQ(std::ranges::count(eventNames(), "waiting"), 2);

    // A row that wrapped could not be rewritten: the live line stops short of the last column,
    // counting characters, not bytes; the wait's text gives way to the counter.
    services.terminalColumns = 21;
    ASSERT_EQ(fleet({"write", "--file", config, "--count", "2"}), kExitOk) << err.str();
    // 21 columns allow 20 characters: the shortened word with its ellipsis takes 5, the blank 1
    // and the counter 14. The ellipsis is 3 bytes long in UTF-8, so those 20 characters are 22
    // bytes, and a count by bytes would cut two characters too many.
    EXPECT_EQ(out.str().substr(0, 2 * clear.size() + 22), clear + "Wait\u2026 (drive 1 of 2)" + clear);
    // 80 columns allow 79 characters. The blank and the counter take 15 of them, so 64 are left
    // for the text, the last being the ellipsis. The counter is never cut, as it is the part that
    // changes from drive to drive.
    services.terminalColumns = 80;
    ASSERT_EQ(fleet({"write", "--file", config, "--count", "2"}), kExitOk) << err.str();
    EXPECT_NE(out.str().find(clear +
                             "Waiting for Q-4800\u2026 Plug in the device via USB. The volume labe\u2026 "
                             "(drive 2 of 2)" +
                             clear),
              std::string::npos)
        << out.str();
    // A line that fits is not touched.
    EXPECT_NE(out.str().find(clear + unplug + clear), std::string::npos);
}

// The escape character, the delete character and the carriage return each become the replacement
// character, while tabs and line breaks stay. The rest of an escape sequence remains as plain
// text, which a terminal no longer acts on. Accented letters pass unchanged.
TEST(CliOutput, controlCharactersNeverReachTheTerminal) {
    EXPECT_EQ(printable("a\x1b[2Jb\tc\nd\x7f\r"), "a\xEF\xBF\xBD[2Jb\tc\nd\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(printable("Caf\xC3\xA9"), "Caf\xC3\xA9");
}

TEST(CliOutput, escapedTextStaysOnOneLineAndKeepsOrdinaryText) {
    // Unlike printable(), this also escapes line breaks and tabs, so the result fits on one line.
    // A backslash is not doubled, which keeps Windows paths readable but means the result cannot
    // be turned back with certainty. A control character in valid UTF-8 shows as a code point, a
    // stray byte as its hexadecimal value.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Caf\xC3\xA9 C:\\Q-4800 \xE2\x80\xA6", "Caf\xC3\xA9 C:\\Q-4800 \xE2\x80\xA6"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1b[2J\x7f\x01", "\\u001B[2J\\u007F\\u0001"},
        {"NEL\xC2\x85 CSI\xC2\x9B", "NEL\\u0085 CSI\\u009B"}, // C1 controls written in UTF-8
        {"raw\x85\xFF", "raw\\x85\\xFF"},                     // bytes that are no UTF-8
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(escaped(text), shown) << text;
    }
}

TEST_F(CliTest, namesAndPathsCannotForgeOutputLines) {
    // The path has both a plain line break and a control character encoded in UTF-8 as two bytes;
    // some terminals treat the latter as a new line too. The entry is appended through the backend
    // directly, since no scripted run is needed to get such a text into the journal.
    const std::string forged = "/media/q\nforged line\xC2\x85";
    ASSERT_TRUE(backend::dispatchWith("append_journal_entry",
                                      {{"deviceId", "q4800"},
                                       {"program", "kalvorne-cli"},
                                       {"path", forged},
                                       {"profileName", "Club\r\n\x1b[31m"},
                                       {"text", "x"},
                                       {"write", "ok"},
                                       {"verification", "passed"},
                                       {"eject", "not requested"},
                                       {"volumeId", "1A2B-3C4D"}},
                                      host.services()));
    ASSERT_EQ(run({"journal"}), kExitOk);
    const std::string text = out.str();
    // A single entry must give a single line. If the breaks in the path or the profile name came
    // through, the rest of them would look like entries of their own.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("/media/q\\nforged line\\u0085  volume 1A2B-3C4D  profile Club\\r\\n\\u001B[31m"),
              std::string::npos)
        << text;
    ASSERT_EQ(run({"journal", "--json"}), kExitOk);
    EXPECT_EQ(events().at(0)["path"], forged) << "scripts get the text itself";

    devices.polls = {{1, forged}};
    ASSERT_EQ(run({"status"}), kExitOk);
    EXPECT_EQ(out.str().find("forged line\n"), std::string::npos) << out.str();
}

TEST_F(CliTest, nameNamesThePluggedLoggerAndStatusAndTheJournalUseIt) {
    devices.polls = {{1, "/media/a"}};
    // A name is stored for the volume id and not for the mount point, so this id links the steps
    // below: the naming, the status, the drive record of the write and the journal entry.
    devices.volumeIds["/media/a"] = "1A2B-3C4D";
    ASSERT_EQ(run({"name", "Station 3"}), kExitOk);
    EXPECT_EQ(out.str(), "The logger 1A2B-3C4D is named Station 3.\n");
    EXPECT_EQ(run({"status"}), kExitOk);
    EXPECT_EQ(out.str(), "Station 3 (Q-4800) connected (/media/a)\n");
    EXPECT_EQ(run({"status", "--json"}), kExitOk);
    EXPECT_EQ(events()[0]["loggerName"], "Station 3");
    EXPECT_EQ(events()[0]["volumeId"], "1A2B-3C4D");
    ASSERT_EQ(run({"write", "--file", file(kValidConfig), "--json"}), kExitOk);
    EXPECT_EQ(events()[0]["event"], "drive");
    EXPECT_EQ(events()[0]["loggerName"], "Station 3");
    EXPECT_EQ(journal().back()["loggerName"], "Station 3");
    ASSERT_EQ(run({"journal"}), kExitOk);
    EXPECT_NE(out.str().find("volume 1A2B-3C4D (Station 3)"), std::string::npos) << out.str();

    ASSERT_EQ(run({"name", "--clear", "--json"}), kExitOk);
    EXPECT_EQ(events()[0],
              json({{"event", "named"}, {"path", "/media/a"}, {"volumeId", "1A2B-3C4D"}, {"name", nullptr}}));
    EXPECT_EQ(run({"status"}), kExitOk);
    // Only the beginning is compared, because the write above left a CONFIG.TXT on the drive and
    // the status now has a second line about it.
    EXPECT_TRUE(out.str().starts_with("Q-4800 connected (/media/a)\n")) << out.str();

    struct Refusal {
        std::vector<std::string> args;
        unsigned drives;
        bool identity;
        int status;
        std::string_view said;
    };
    // The first three are refused as command lines, before it matters which drive is there. The
    // next two fail for want of exactly one drive, the sixth because the drive has no volume id to
    // store a name for, and the last because a name with a line break is rejected.
    const Refusal refusals[] = {
        {{"name"}, 1, true, kExitUsage, "name needs one NAME, or --clear."},
        {{"name", "a", "b"}, 1, true, kExitUsage, "name needs one NAME, or --clear."},
        {{"name", "a", "--clear"}, 1, true, kExitUsage, "name takes no a."},
        {{"name", "a"}, 0, true, kExitNoDevice, "Q-4800 not found."},
        {{"name", "a"}, 2, true, kExitNoDevice, "Multiple drives"},
        {{"name", "a"}, 1, false, kExitFailed, "cannot be named"},
        {{"name", "line\nbreak"}, 1, true, kExitFailed, "control characters"},
    };
    for (const Refusal& refusal : refusals) {
        devices = FakeDevices{};
        devices.polls = {{refusal.drives, refusal.drives == 1 ? "/media/a" : ""}};
        if (refusal.identity) {
            devices.volumeIds["/media/a"] = "1A2B-3C4D";
        }
        EXPECT_EQ(run(refusal.args), refusal.status) << refusal.args[1];
        EXPECT_NE(err.str().find(refusal.said), std::string::npos) << err.str();
    }
    EXPECT_TRUE(backend::readLoggerNames(host.services()).empty());
}

TEST_F(CliTest, loggersListsEachIdentityOfTheJournalAndThePluggedOnesState) {
    // The first run of two takes polls 1 to 3 and so writes /a and /b. The last entry brings /a
    // back for the second write and then repeats, so it is also the logger plugged in when the
    // list is made.
    devices.polls = {{1, "/a"}, {0, ""}, {1, "/b"}, {0, ""}, {1, "/a"}};
    devices.volumeIds = {{"/a", "1A2B-3C4D"}, {"/b", "5E6F-7081"}};
    ASSERT_EQ(run({"write", "--file", file(kValidConfig), "--count", "2"}), kExitOk);
    ASSERT_TRUE(backend::set_logger_name("1A2B-3C4D", "Station, \"3\"", host.services()));
    host.now += std::chrono::minutes(1);
    // Skips the poll with no drive: the next run has no --wait and would end with no device if its
    // one lookup met the gap.
    devices.pollIndex = 4;
    ASSERT_EQ(run({"write", "--profile", "Default"}), kExitOk);

    // Plugged in now: /a, with its CONFIG.TXT still waiting.
    ASSERT_EQ(run({"loggers", "--json"}), kExitOk);
    auto listed = events();
    // Three writes give two rows, as they are grouped by volume id. The first logger has 2 writes
    // and shows the time and profile of the later one, a minute after the first. The other was
    // written from a file and has no profile name.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0]["volumeId"], "1A2B-3C4D");
    EXPECT_EQ(listed[0]["name"], "Station, \"3\"");
    EXPECT_EQ(listed[0]["writes"], 2);
    EXPECT_EQ(listed[0]["profileName"], "Default");
    EXPECT_EQ(listed[0]["lastWrite"], "2023-11-14T22:14:20Z");
    EXPECT_EQ(listed[0]["write"], "ok");
    EXPECT_EQ(listed[0]["pluggedIn"], true);
    EXPECT_EQ(listed[0]["state"], "waiting");
    EXPECT_EQ(listed[1]["volumeId"], "5E6F-7081");
    EXPECT_EQ(listed[1]["name"], nullptr);
    EXPECT_EQ(listed[1]["pluggedIn"], false);
    EXPECT_EQ(listed[1]["profileName"], nullptr);

    // Plays a device that has taken its settings: CONFIG.TXT is gone and INFO.TXT is there. The
    // write time shown still comes from the journal, 00:14:20, while the time of INFO.TXT comes
    // from the drive, 00:13:20.
    devices.configOnDrive.clear();
    devices.infoText = "FW=1.2\n";
    ::setenv("TZ", "XST-2", 1);
    ::tzset();
    ASSERT_EQ(run({"loggers"}), kExitOk);
    ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(out.str(), "Station, \"3\"\t1A2B-3C4D\t2023-11-15 00:14:20 +02:00\tDefault\twrite ok, "
                         "verification passed, eject not requested\t2 write(s)\tplugged in: took the "
                         "settings (INFO.TXT 2023-11-15 00:13:20 +02:00)\n"
                         "-\t5E6F-7081\t2023-11-15 00:13:20 +02:00\t-\twrite ok, verification passed, eject "
                         "not requested\t1 write(s)\n");

    // A roster to start from, as write --roster reads it.
    ASSERT_EQ(run({"loggers", "--csv"}), kExitOk);
    // The name holds a comma and quotes, so it is put in quotes and its own are doubled. A logger
    // without name or profile keeps its row with empty fields, where the plain list shows a dash,
    // so that the file can be filled in.
    EXPECT_EQ(out.str(), "name,volumeId,profile\n\"Station, \"\"3\"\"\",1A2B-3C4D,Default\n,5E6F-7081,\n");
}

TEST_F(CliTest, readTellsThePendingConfigOrWhatInfoTxtSays) {
    devices.polls = {{1, "/media/a"}};
    // The line ends are those of Windows so that a change to them can be seen. The plain output
    // prints simple line breaks, while the JSON record and the file saved with --out keep the
    // bytes of the drive. The unknown key is warned about but not dropped.
    devices.configOnDrive["/media/a"] = "Format=GPX\r\nBrightness=3\r\n";
    ASSERT_EQ(run({"read"}), kExitOk);
    EXPECT_EQ(out.str(), "Format=GPX\nBrightness=3\n");
    EXPECT_EQ(err.str(), "kalvorne-cli: warning: Unknown key: Brightness\n");
    ASSERT_EQ(run({"read", "--json"}), kExitOk);
    EXPECT_EQ(events().back()["text"], "Format=GPX\r\nBrightness=3\r\n");
    const auto saved = folder.path() / "saved.txt";
    ASSERT_EQ(run({"read", "--out", saved.string()}), kExitOk);
    EXPECT_EQ(tests::readBytes(saved), "Format=GPX\r\nBrightness=3\r\n");
    EXPECT_EQ(run({"read", "--out", (folder.path() / "no" / "such.txt").string()}), kExitFailed);

    devices.configOnDrive.clear();
    devices.infoText = "FW=1.2\n";
    // An absent CONFIG.TXT has its own status, different from a missing drive, because the logger
    // may simply have taken it. What INFO.TXT says is still printed, and without that file the
    // JSON record has a null in its place.
    EXPECT_EQ(run({"read"}), kExitNoPendingConfig);
    EXPECT_NE(out.str().find("No CONFIG.TXT is waiting on the drive"), std::string::npos) << out.str();
    EXPECT_TRUE(out.str().ends_with(":\nFW=1.2\n")) << out.str();
    devices.infoText.reset();
    EXPECT_EQ(run({"read", "--json"}), kExitNoPendingConfig);
    EXPECT_EQ(events()[0]["event"], "none");
    EXPECT_EQ(events()[0]["infoText"], nullptr);
    devices.polls = {{0, ""}};
    devices.pollIndex = 0;
    EXPECT_EQ(run({"read"}), kExitNoDevice);
}

TEST_F(CliTest, diffListsTheSettingsInWhichTheLoggerDiffers) {
    devices.polls = {{1, "/media/a"}};
    devices.configOnDrive["/media/a"] = "[RECORD]\nFormat=CSV\nLogMode=5s\n";
    // The same settings, however written.
    EXPECT_EQ(run({"diff", "--file", file("format=csv\nLogMode=5s\n")}), kExitOk);
    EXPECT_EQ(out.str(), "The logger holds the same settings.\n");
    EXPECT_EQ(run({"diff", "--file", file("Format=GPX\nLogMode=1s\n")}), kExitDiffer);
    EXPECT_EQ(out.str(), "Format\tCSV\tGPX\nLogMode\t5s\t1s\n"
                         "2 setting(s) differ (key, on the logger, in the profile).\n");
    EXPECT_EQ(run({"diff", "--profile", "Default", "--json"}), kExitDiffer);
    EXPECT_EQ(
        events()[0],
        json({{"event", "difference"}, {"key", "Format"}, {"onLogger", "CSV"}, {"inProfile", "FUSION"}}));
    EXPECT_EQ(events().back()["event"], "compared");

    // A source that cannot be read or found has a status of its own. With the status for differing
    // settings, a script could not tell an answer from a failed comparison.
    EXPECT_EQ(run({"diff", "--file", (folder.path() / "missing.txt").string()}), kExitCannotCompare);
    EXPECT_EQ(run({"diff", "--profile", "Nobody"}), kExitCannotCompare);
    EXPECT_EQ(run({"diff"}), kExitUsage);
    EXPECT_EQ(run({"diff", "--file", "a", "--profile", "b"}), kExitUsage);
    devices.configOnDrive.clear();
    EXPECT_EQ(run({"diff", "--profile", "Default"}), kExitNoPendingConfig);
}

TEST_F(CliTest, aRosterGivesEachLoggerItsRowAndRefusesTheOthers) {
    // The clock is moved on so that two profiles never share the time that goes into their ids.
    const auto save = [this](const std::string& name, const std::string& text) {
        ASSERT_TRUE(backend::dispatchWith(
            "save_profile", {{"deviceId", "q4800"}, {"displayName", name}, {"text", text}}, host.services()));
        host.now += std::chrono::seconds(1);
    };
    save("Club", "[RECORD]\nFormat=CSV\nLogMode=5s\n");
    save("Shore", "[RECORD]\nFormat=GPX\nLogMode=10s\n");
    // Written as a spreadsheet might save it: with a byte order mark, Windows line ends and a
    // quoted comma. The mark must not become part of the first column's name. The second id is in
    // small letters while the drive reports capitals, so the match has to ignore case.
    const std::string roster =
        folder
            .write("roster.csv", "\xEF\xBB\xBFname,volumeId,profile\r\n\"Station, 3\",1A2B-3C4D,Club\r\n"
                                 "Ufer,5e6f-7081,Shore\r\n")
            .string();
    // /a and /c are listed, /b is not: it is refused and the run waits for the next.
    devices.polls = {{1, "/a"}, {0, ""}, {1, "/b"}, {0, ""}, {1, "/c"}};
    devices.volumeIds = {{"/a", "1A2B-3C4D"}, {"/b", "9999-0000"}, {"/c", "5E6F-7081"}};
    ASSERT_EQ(run({"write", "--roster", roster, "--count", "2", "--json"}), kExitOk)
        << out.str() << err.str();
    // The first drive is there at once, so no waiting record precedes it. The unlisted logger does
    // not count towards the 2 asked for: the run waits again once it is unplugged and ends only
    // with /c.
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"drive", "waiting", "unlisted", "waiting", "drive", "done"}))
        << out.str();
    const model::DeviceModule& module = model::getDeviceModule();
    EXPECT_EQ(devices.configOnDrive["/a"],
              module.serialize(module.parse("[RECORD]\nFormat=CSV\nLogMode=5s\n").model));
    EXPECT_FALSE(devices.configOnDrive.contains("/b"));
    EXPECT_EQ(devices.configOnDrive["/c"],
              module.serialize(module.parse("[RECORD]\nFormat=GPX\nLogMode=10s\n").model));
    const auto entries = journal();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["loggerName"], "Station, 3");
    EXPECT_EQ(entries[0]["profileName"], "Club");
    EXPECT_EQ(entries[1]["loggerName"], "Ufer");
    EXPECT_EQ(entries[1]["profileName"], "Shore");
    EXPECT_EQ(events()[2]["volumeId"], "9999-0000");

    // Refused whole before any drive is touched, each problem with its line.
    struct Refusal {
        std::string text;
        std::vector<std::string> said;
    };
    const Refusal refusals[] = {
        {"name,volumeId,profile\na,1A2B-3C4D,Nobody\nb,1a2b-3c4d,Club\n",
         {"Roster line 2: no profile is named Nobody or has that id.",
          "Roster line 3: the logger 1a2b-3c4d is in the roster already, on line 2."}},
        {"name,volumeId\na,1A2B-3C4D\n", {"Roster line 1: the header has no column profile."}},
        {"name,volumeId,profile\n", {"lists no logger"}},
    };
    save("Broken", "[SCHEDULE]\nSchedule=ON\nWake=25:00\n");
    for (const Refusal& refusal : refusals) {
        devices.calls.clear();
        EXPECT_EQ(run({"write", "--roster", folder.write("bad.csv", refusal.text).string(), "--count", "3"}),
                  kExitInvalidConfig);
        for (const std::string& said : refusal.said) {
            EXPECT_NE(err.str().find(said), std::string::npos) << err.str();
        }
        EXPECT_EQ(count("find_device_volume"), 0);
    }
    // The row itself is fine, with an empty name and a known profile. It is the stored profile
    // that fails validation, and that must be found while the roster is read, not when that logger
    // is plugged in.
    EXPECT_EQ(run({"write", "--roster",
                   folder.write("broken.csv", "name,volumeId,profile\n,AB,Broken\n").string()}),
              kExitInvalidConfig);
    EXPECT_NE(err.str().find("Roster line 2: the profile Broken has errors."), std::string::npos)
        << err.str();
    // A roster that cannot be read is a failure of the run, while one that can be read but is
    // wrong counts as an invalid configuration. The final count of 2 covers all refusals above:
    // none of them left an entry.
    EXPECT_EQ(run({"write", "--roster", (folder.path() / "missing.csv").string()}), kExitFailed);
    EXPECT_EQ(run({"write", "--roster", roster, "--profile", "Club"}), kExitUsage);
    EXPECT_EQ(journal().size(), 2u);
}

} // namespace
} // namespace kc::cli
