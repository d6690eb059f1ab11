// The profile store and read_text_file against what a hostile or careless user can leave in their way:
// planted links, FIFOs, device files, huge files, folders with profile names, over-long ids, and a
// second running copy of the program saving at the same time.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/file_io.h"
#include "backend/host_commands.h"
#include "backend/profile_store.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::FakeHost;
using tests::readBytes;
using tests::TempFolder;

constexpr std::string_view kNotRegular = "the file is not a regular file";

// A command that waits forever would hang the whole suite; this turns it into a failure.
class HangGuard {
public:
    HangGuard() { ::alarm(120); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
    ~HangGuard() { ::alarm(0); }
};

class HostileFiles : public ::testing::Test {
protected:
    HostileFiles() {
        host.environment["APPDATA"] = (root.path() / "appdata").string();
        fs::create_directories(profiles());
        fs::create_directories(outside());
    }

    fs::path profiles() const { return root.path() / "appdata" / "KalvorneConfig" / "profiles" / "q4800"; }
    fs::path outside() const { return root.path() / "outside"; }

    void place(const fs::path& file, std::string_view bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::map<std::string, std::string> listedNames() {
        const auto listed = list_profiles("q4800", host.services());
        EXPECT_TRUE(listed) << listed.error().message;
        std::map<std::string, std::string> names;
        for (const auto& summary : listed.value_or(std::vector<ProfileSummary>{})) {
            names[summary.id] = summary.displayName;
        }
        return names;
    }

    // Every entry of the profile folder with its kind: "file", "link", "dir" or "other".
    std::map<std::string, std::string> folderEntries() {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::directory_iterator(profiles())) {
            const auto status = entry.symlink_status();
            entries[entry.path().filename().string()] = fs::is_symlink(status)        ? "link"
                                                        : fs::is_regular_file(status) ? "file"
                                                        : fs::is_directory(status)    ? "dir"
                                                                                      : "other";
        }
        return entries;
    }

    TempFolder root;
    FakeHost host;
    HangGuard guard;
};

// Row: planted links beside the profile files never lead a save or an import out of the folder.
TEST_F(HostileFiles, saveAndImport_neverWriteThroughPlantedLinks) {
    struct Case {
        std::string planted; // the name of the link in the profile folder
        bool dangling;
        bool import; // an import, whose id is predictable, rather than a save under the id "mine"
    };
    const std::string predicted = "config-trip-1700000000";
    const Case cases[] = {
        {"mine.txt.tmp", false, false},
        {"mine.meta.json.tmp", false, false},
        {"mine.txt.tmp", true, false},
        {"mine.meta.json.tmp", true, false},
        {"mine.txt", false, false},
        {"mine.meta.json", false, false},
        {predicted + ".txt.tmp", false, true},
        {predicted + ".meta.json.tmp", true, true},
        {predicted + ".meta.json.tmp", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planted + (c.dangling ? " (dangling)" : ""));
        fs::remove_all(profiles());
        fs::remove_all(outside());
        fs::create_directories(profiles());
        fs::create_directories(outside());
        const fs::path victim = outside() / "victim";
        if (!c.dangling) {
            place(victim, "precious bytes\n");
        }
        fs::create_symlink(victim, profiles() / c.planted);

        const auto result = c.import ? import_profile("q4800", "Trip", "A=1\n", host.services())
                                     : save_profile("q4800", "Trip", "A=1\n", "mine"s, host.services());
        ASSERT_TRUE(result) << result.error().message;
        if (c.dangling) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
        } else {
            EXPECT_EQ(readBytes(victim), "precious bytes\n");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(outside()), fs::directory_iterator()),
                  c.dangling ? 0 : 1);
        const fs::path text = profiles() / (result->id + ".txt");
        const fs::path meta = profiles() / (result->id + ".meta.json");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(text)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(meta)));
        EXPECT_EQ(readBytes(text), "A=1\n");
        EXPECT_EQ(readBytes(meta), R"({"displayName":"Trip"})");
        // Nothing but the profile's two files and the planted link, unless the save replaced it.
        for (const auto& [name, kind] : folderEntries()) {
            EXPECT_TRUE(name == c.planted || name == text.filename() || name == meta.filename()) << name;
        }
    }
}

// Row: two running copies saving the same profile and importing under the same name never see an
// error, a torn file or one copy's text beside the other's name; the last writer wins.
TEST_F(HostileFiles, twoRunningCopies_neverTearOrMixProfiles) {
    constexpr int kRounds = 60;
    auto textOf = [](char who, int round) {
        return std::string(1000 + round % 7 * 300, who) + "\n";
    };
    // Returns "" when all was well, else what went wrong.
    auto work = [&](char who) -> std::string {
        FakeHost own = host;
        const HostServices services = own.services();
        const std::string name(1, who);
        for (int round = 0; round < kRounds; ++round) {
            const std::string text = textOf(who, round);
            const auto saved = save_profile("q4800", name, text, "shared"s, services);
            if (!saved) {
                return "save: " + saved.error().message;
            }
            const auto imported = import_profile("q4800", "Same", text, services);
            if (!imported) {
                return "import: " + imported.error().message;
            }
            const auto back = load_profile("q4800", imported->id, services);
            if (!back || *back != text) {
                return "import " + imported->id + " holds another text";
            }
            const auto shared = load_profile("q4800", "shared", services);
            if (!shared || shared->empty() || shared->back() != '\n' ||
                shared->find_first_not_of(shared->front()) != shared->size() - 1) {
                return "torn shared text";
            }
            if (round % 10 == 0) {
                const auto listed = list_profiles("q4800", services);
                if (!listed) {
                    return "list: " + listed.error().message;
                }
            }
        }
        return "";
    };
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(::pipe(pipeEnds.data()), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string problem = work('B');
        (void)!::write(pipeEnds[1], problem.data(), problem.size());
        ::_exit(problem.empty() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    const std::string mine = work('A');
    std::string theirs;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        theirs.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(mine, "");
    EXPECT_EQ(theirs, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Every import got an id of its own, and the shared profile's name matches its text.
    const auto names = listedNames();
    EXPECT_EQ(names.size(), 2u * kRounds + 1);
    const std::string shared = load_profile("q4800", "shared", host.services()).value();
    EXPECT_EQ(names.at("shared"), std::string(1, shared.front()));
    for (const auto& [name, kind] : folderEntries()) {
        EXPECT_EQ(kind, "file") << name;
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
}

// Row: what is not a regular file is never read: no command waits on a FIFO or a terminal.
TEST_F(HostileFiles, nonRegularFiles_answerAtOnce) {
    const fs::path fifo = outside() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Standard input counts only when it is a terminal or a pipe, not a regular file.
    struct stat input {};
    const bool stdinIsStream =
        ::fstat(STDIN_FILENO, &input) == 0 && !S_ISREG(input.st_mode) && !S_ISDIR(input.st_mode);
    for (const fs::path& path :
         {fifo, fs::path("/dev/zero"), fs::path("/dev/null"), fs::path("/dev/stdin")}) {
        SCOPED_TRACE(path.string());
        const auto result = read_text_file(path.string());
        if (path == "/dev/stdin" && !stdinIsStream) {
            continue;
        }
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().message, kNotRegular);
    }

    // A FIFO or a device as metadata is unusable metadata; as a profile's text it is no profile.
    place(profiles() / "piped.txt", "A=1");
    ASSERT_EQ(::mkfifo((profiles() / "piped.meta.json").c_str(), 0600), 0);
    place(profiles() / "zero.txt", "A=1");
    fs::create_symlink("/dev/zero", profiles() / "zero.meta.json");
    ASSERT_EQ(::mkfifo((profiles() / "fifo.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", profiles() / "device.txt");
    EXPECT_EQ(listedNames(), (std::map<std::string, std::string>{{"piped", "piped"}, {"zero", "zero"}}));
    for (const char* id : {"fifo", "device"}) {
        const auto loaded = load_profile("q4800", id, host.services());
        ASSERT_FALSE(loaded) << id;
        EXPECT_EQ(loaded.error().message, kNotRegular);
    }
}

// Row: reads are bounded, before and while reading; metadata over its bound falls back to the id.
TEST_F(HostileFiles, largeFiles_failClearlyAtTheirBound) {
    struct Case {
        std::uint64_t size;
        bool read;
    };
    for (const Case c :
         {Case{kTextFileLimit, true}, Case{kTextFileLimit + 1, false}, Case{1ull << 32, false}}) {
        SCOPED_TRACE(c.size);
        const fs::path file = outside() / "big.txt";
        place(file, "");
        fs::resize_file(file, c.size); // sparse: zeros, which are valid UTF-8
        const auto result = read_text_file(file.string());
        if (c.read) {
            ASSERT_TRUE(result) << result.error().message;
            EXPECT_EQ(result->size(), c.size);
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().message, "file is larger than the limit of 1 MiB");
        }
    }
    EXPECT_EQ(fileTooLargeText(kMetadataFileLimit), "file is larger than the limit of 64 KiB");
    EXPECT_EQ(fileTooLargeText(1000), "file is larger than the limit of 1000 bytes");

    // Metadata just under and just over its bound.
    const std::string frame = R"({"displayName":""})";
    for (const auto& [id, size] :
         {std::pair{"fits"s, kMetadataFileLimit}, std::pair{"over"s, kMetadataFileLimit + 1}}) {
        place(profiles() / (id + ".txt"), "A=1");
        place(profiles() / (id + ".meta.json"),
              R"({"displayName":")" + std::string(size - frame.size(), 'n') + R"("})");
    }
    const auto names = listedNames();
    EXPECT_EQ(names.at("fits").size(), kMetadataFileLimit - frame.size());
    EXPECT_EQ(names.at("over"), "over");

    // A text too large to load again is not saved at all.
    const auto saved =
        save_profile("q4800", "Big", std::string(kTextFileLimit + 1, 'x'), "big"s, host.services());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message, "file is larger than the limit of 1 MiB");
    EXPECT_FALSE(fs::exists(profiles() / "big.txt"));
    EXPECT_FALSE(fs::exists(profiles() / "big.meta.json"));
}

// Row: only files, and links to files, are profiles.
TEST_F(HostileFiles, listProfiles_takesOnlyFilesAndLinksToFiles) {
    fs::create_directories(profiles() / "folder.txt");
    place(outside() / "real", "A=1");
    fs::create_symlink(outside() / "real", profiles() / "linked.txt");
    fs::create_symlink(outside() / "absent", profiles() / "dangling.txt");
    fs::create_directory_symlink(outside(), profiles() / "dirlink.txt");
    place(profiles() / "plain.txt", "A=2");
    // Metadata, too, counts for what its name leads to.
    place(outside() / "name.json", R"({"displayName":"Through a link"})");
    fs::create_symlink(outside() / "name.json", profiles() / "plain.meta.json");
    fs::create_directories(profiles() / "linked.meta.json");
    place(profiles() / "dirmeta.txt", "A=3");
    fs::create_directory_symlink(outside(), profiles() / "dirmeta.meta.json");
    EXPECT_EQ(listedNames(), (std::map<std::string, std::string>{
                                 {"dirmeta", "dirmeta"}, {"linked", "linked"}, {"plain", "Through a link"}}));

    ASSERT_TRUE(delete_profile("q4800", "folder", host.services()));
    EXPECT_TRUE(fs::is_directory(profiles() / "folder.txt"));
    EXPECT_EQ(listedNames().count("folder"), 0u);
}

// Row: a save writes both files or leaves the folder as it was, whatever the id's length.
TEST_F(HostileFiles, saveProfile_longIdsWriteBothFilesOrNothing) {
    const long nameMax = ::pathconf(profiles().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    const std::size_t metaSuffix = std::string_view(".meta.json").size();
    for (std::size_t length = nameMax - metaSuffix - 3; length <= static_cast<std::size_t>(nameMax) + 1;
         ++length) {
        SCOPED_TRACE(length);
        fs::remove_all(profiles());
        fs::create_directories(profiles());
        const std::string id(length, 'x');
        const auto saved = save_profile("q4800", "Long", "A=1", id, host.services());
        if (length + metaSuffix <= static_cast<std::size_t>(nameMax)) {
            ASSERT_TRUE(saved) << saved.error().message;
            EXPECT_EQ(load_profile("q4800", id, host.services()).value(), "A=1");
            EXPECT_EQ(listedNames(), (std::map<std::string, std::string>{{id, "Long"}}));
        } else {
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error().message, "File name too long (os error 36)");
            EXPECT_TRUE(fs::is_empty(profiles()));
        }
    }
}

} // namespace
} // namespace kc::backend
