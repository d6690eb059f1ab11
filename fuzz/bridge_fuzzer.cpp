// Arbitrary command names and JSON arguments through the command bridge, with the profile folder in a
// sandbox that is emptied before each input. One input is a few calls, one per line: the name, a tab,
// the JSON arguments. Beyond not crashing, the answers must hold: an unknown name gets its exact
// not-found text, no error text is empty, a saved profile loads back as saved, a delete leaves no
// file of the profile behind, an entry appended to the journal of writes reads back as its last, and the
// journal's and the loggers' answers decode as the window and kalvorne-cli decode them.
#include "backend/bridge.h"
#include "backend/command_table.h"
#include "backend/logger_list.h"
#include "backend/write_journal.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace fs = std::filesystem;
using kc::backend::CommandResult;
using kc::backend::HostServices;

namespace {

// Commands that would act outside the sandbox: writing to or ejecting a real drive, or starting the
// file manager. Their argument decoding is the same code that every other command goes through.
constexpr std::array<std::string_view, 5> kOutsideSandbox{"write_config_to_device", "eject_device_volume",
                                                          "reveal_path", "hand_off_to_device",
                                                          "eject_after_hand_off"};

// Made on first use and removed at exit; never destroyed before that, so the exit handler can use it.
const fs::path& sandbox() {
    static const fs::path* const path = [] {
        // tmpfs where there is one: a save flushes every file, which is slow on a disk.
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "kc-bridge-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return new fs::path(pattern);
    }();
    static const bool cleanup = std::atexit([] {
                                    std::error_code ignored;
                                    fs::remove_all(sandbox(), ignored);
                                }) == 0;
    (void)cleanup;
    return *path;
}

const HostServices& services() {
    static const HostServices host{
        [](std::string_view name) -> std::optional<std::string> {
            if (name == "APPDATA") {
                return sandbox().string();
            }
            return std::nullopt;
        },
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); },
    };
    return host;
}

bool known(std::string_view name) {
    for (const auto& command : kc::backend::commandTable()) {
        if (command.name == name) {
            return true;
        }
    }
    return false;
}

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

const std::string* stringArg(const nlohmann::json& args, const char* key) {
    if (!args.is_object()) {
        return nullptr;
    }
    const auto found = args.find(key);
    return found != args.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

void runCall(std::string_view name, const nlohmann::json& args) {
    for (const std::string_view outside : kOutsideSandbox) {
        if (name == outside) {
            return;
        }
    }
    const CommandResult result = kc::backend::dispatchWith(name, args, services());
    if (!known(name)) {
        check(!result && result.error().message == "Command " + std::string(name) + " not found");
        return;
    }
    if (!result) {
        check(!result.error().message.empty());
        return;
    }
    if (name == "save_profile" || name == "import_profile") {
        const std::string& deviceId = *stringArg(args, "deviceId");
        const std::string& text = *stringArg(args, "text");
        check(result->is_object() && (*result)["displayName"] == *stringArg(args, "displayName"));
        const nlohmann::json load = {{"deviceId", deviceId}, {"profileId", (*result)["id"]}};
        const CommandResult loaded = kc::backend::dispatchWith("load_profile", load, services());
        check(loaded && *loaded == text);
    } else if (name == "append_journal_entry") {
        // The entry just appended is the journal's last, whole and unchanged.
        const CommandResult read = kc::backend::dispatchWith("read_journal", {{"limit", "1"}}, services());
        check(read && (*read)["entries"].size() == 1 && (*read)["entries"][0] == *result);
        check(kc::backend::journalEntryFromAnswer(*result).has_value());
    } else if (name == "read_journal") {
        // Whatever the journal holds, its answer is one that the programs reading it decode.
        check(kc::backend::journalPageFromAnswer(*result).has_value());
    } else if (name == "list_loggers") {
        check(kc::backend::loggerListFromAnswer(*result).has_value());
    } else if (name == "delete_profile") {
        const fs::path folder = sandbox() / "KalvorneConfig" / "profiles" / *stringArg(args, "deviceId");
        const std::string& id = *stringArg(args, "profileId");
        for (const char* suffix : {".txt", ".meta.json"}) {
            std::error_code error;
            const auto status = fs::symlink_status(folder / (id + suffix), error);
            check(!fs::is_regular_file(status) && !fs::is_symlink(status));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(sandbox(), ignored)) {
        fs::remove_all(entry.path(), ignored);
    }
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (int calls = 0; calls < 8 && !input.empty(); ++calls) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const std::size_t tab = line.find('\t');
        const std::string_view name = line.substr(0, tab);
        nlohmann::json args = nlohmann::json::object();
        if (tab != std::string_view::npos) {
            args = nlohmann::json::parse(line.substr(tab + 1), nullptr, false);
            if (args.is_discarded()) {
                args = nullptr;
            }
        }
        runCall(name, args);
    }
    return 0;
}
