#include <cstdlib>
#include <map>
#include <memory>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "backend/profile_store.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;
using tests::readBytes;
using tests::TempFolder;

using Environment = std::map<std::string, std::string, std::less<>>;

TEST(ConfigFolderLinux, lookup_takesAppDataThenDataHomeThenHome) {
    const TempFolder root;
    const fs::path a = root.path() / "a";
    const fs::path x = root.path() / "x";
    const fs::path h = root.path() / "h";
    const fs::path u = root.path() / "u";
    const struct Case {
        Environment environment;
        fs::path expected;
    } cases[] = {
        {{{"APPDATA", a.string()}, {"XDG_DATA_HOME", x.string()}, {"HOME", h.string()}}, a},
        {{{"XDG_DATA_HOME", x.string()}, {"HOME", h.string()}}, x},
        {{{"XDG_DATA_HOME", x.string()}}, x},
        {{{"HOME", h.string()}, {"USERPROFILE", u.string()}}, h / ".local" / "share"},
        // Not absolute, or empty: not a data folder at all.
        {{{"XDG_DATA_HOME", "relative/share"}, {"HOME", h.string()}}, h / ".local" / "share"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", h.string()}}, h / ".local" / "share"},
        {{{"USERPROFILE", u.string()}}, u / "AppData" / "Roaming"},
        // The same for the others: an empty or relative one is as good as unset.
        {{{"APPDATA", ""}, {"HOME", h.string()}}, h / ".local" / "share"},
        {{{"APPDATA", "Roaming"}, {"XDG_DATA_HOME", x.string()}}, x},
        {{{"HOME", ""}, {"USERPROFILE", u.string()}}, u / "AppData" / "Roaming"},
        {{{"HOME", "."}, {"XDG_DATA_HOME", x.string()}}, x},
    };
    FakeHost host;
    for (const Case& c : cases) {
        host.environment = c.environment;
        const auto folder = configFolder(host.services());
        ASSERT_TRUE(folder.has_value()) << folder.error().message;
        EXPECT_EQ(*folder, c.expected / "KalvorneConfig");
    }
    for (const Environment& unusable :
         {Environment{}, Environment{{"HOME", ""}, {"XDG_DATA_HOME", ""}},
          Environment{{"APPDATA", "."}, {"HOME", "home"}, {"USERPROFILE", ""}}}) {
        host.environment = unusable;
        EXPECT_EQ(configFolder(host.services()).error().message, "Cannot resolve APPDATA directory.");
    }
}

// A folder with one profile and a journal line, as an earlier version left it.
void fillConfigFolder(const fs::path& folder, std::string_view marker) {
    // The folders come first because a file stream does not create them. Each stream is a
    // temporary, closed at the end of its statement, so the bytes are on disk before the next
    // lookup.
    fs::create_directories(folder / "profiles" / "q4800");
    std::ofstream(folder / "profiles" / "q4800" / "config-a-1.txt") << marker;
    std::ofstream(folder / "journal.jsonl") << marker << '\n';
}

// APPDATA stays unset here, because a set APPDATA is taken first and nothing is moved then.
class ConfigFolderMove : public ::testing::Test {
protected:
    ConfigFolderMove() {
        host.environment["HOME"] = home().string();
        host.environment["XDG_DATA_HOME"] = dataHome().string();
    }

    fs::path home() const { return root.path() / "home"; }
    fs::path dataHome() const { return root.path() / "data"; }
    fs::path earlier() const { return home() / "AppData" / "Roaming" / "KalvorneConfig"; }
    fs::path current() const { return dataHome() / "KalvorneConfig"; }

    // A failed lookup marks the test as failed but still returns an empty path, so the caller runs
    // on to its own comparisons.
    fs::path lookedUp() {
        const auto folder = configFolder(host.services());
        EXPECT_TRUE(folder.has_value()) << folder.error().message;
        return folder.value_or(fs::path());
    }

    TempFolder root;
    FakeHost host;
};

TEST_F(ConfigFolderMove, earlierFolderAlone_movesOverWholeOnce) {
    fillConfigFolder(earlier(), "old");
    // The data folder's parents need not exist yet.
    host.environment["XDG_DATA_HOME"] = (dataHome() / "deeper").string();
    const fs::path target = dataHome() / "deeper" / "KalvorneConfig";
    EXPECT_EQ(lookedUp(), target);
    EXPECT_FALSE(fs::exists(earlier()));
    EXPECT_EQ(readBytes(target / "profiles" / "q4800" / "config-a-1.txt"), "old");
    EXPECT_EQ(readBytes(target / "journal.jsonl"), "old\n");
    // Later lookups find it there, and an empty folder made anew at the old place does not hide it.
    EXPECT_EQ(lookedUp(), target);
    // The empty folder appears only after the move, so both places now exist, yet the new one is
    // used. In bothPresent_keepsEarlierFolderAndTouchesNeither the earlier folder wins because it
    // holds files.
    fs::create_directories(earlier());
    EXPECT_EQ(lookedUp(), target);
}

TEST_F(ConfigFolderMove, noEarlierFolder_usesDataFolderAndCreatesNothing) {
    EXPECT_EQ(lookedUp(), current());
    EXPECT_FALSE(fs::exists(dataHome()));
    EXPECT_FALSE(fs::exists(home()));
}

TEST_F(ConfigFolderMove, bothPresent_keepsEarlierFolderAndTouchesNeither) {
    fillConfigFolder(earlier(), "old");
    // Even an empty one, which a plain rename would replace.
    fs::create_directories(current());
    EXPECT_EQ(lookedUp(), earlier());
    EXPECT_EQ(readBytes(earlier() / "journal.jsonl"), "old\n");
    EXPECT_TRUE(fs::is_empty(current()));
    fillConfigFolder(current(), "new");
    EXPECT_EQ(lookedUp(), earlier());
    EXPECT_EQ(readBytes(current() / "journal.jsonl"), "new\n");
}

TEST_F(ConfigFolderMove, appDataSet_movesNothing) {
    fillConfigFolder(earlier(), "old");
    host.environment["APPDATA"] = (root.path() / "appdata").string();
    EXPECT_EQ(lookedUp(), root.path() / "appdata" / "KalvorneConfig");
    EXPECT_TRUE(fs::exists(earlier() / "journal.jsonl"));
    EXPECT_FALSE(fs::exists(current()));
}

TEST_F(ConfigFolderMove, unmovable_keepsEarlierFolderInUse) {
    fillConfigFolder(earlier(), "old");
    // A plain file where the data folder should be: the new place cannot be made.
    root.write("data", "x");
    EXPECT_EQ(lookedUp(), earlier());
    EXPECT_EQ(readBytes(earlier() / "profiles" / "q4800" / "config-a-1.txt"), "old");

    // A link the user made in its place is left alone, leading where it led.
    fillConfigFolder(root.path() / "synced", "linked");
    // The folder has to go first, since the link takes its name. The link's target is relative to
    // home/AppData/Roaming, so three steps up reach the root and it leads to root/synced.
    fs::remove_all(earlier());
    fs::create_directory_symlink("../../../synced", earlier());
    // Without the plain file the data folder could be made, so only the link can keep the lookup
    // at the earlier place.
    fs::remove(dataHome());
    EXPECT_EQ(lookedUp(), earlier());
    EXPECT_EQ(readBytes(earlier() / "journal.jsonl"), "linked\n");
    EXPECT_FALSE(fs::exists(current()));
    // This removes the link and not what it leads to. Were it still there, the refill would write
    // through it into root/synced.
    fs::remove(earlier());
    fillConfigFolder(earlier(), "old");

    // The data folder on another file system: one rename cannot carry the folder there.
    const fs::path shm = "/dev/shm";
    struct stat here {
    }, there{};
    // Equal device numbers mean one file system, where a rename would succeed and the case would
    // show nothing.
    if (::stat(root.path().c_str(), &here) != 0 || ::stat(shm.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system to move across";
    }
    std::string otherDisk = (shm / "kc-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on the string holds the real
    // folder's name.
    ASSERT_NE(::mkdtemp(otherDisk.data()), nullptr);
    // The deleter removes the folder on disk and leaves the string alone. It runs on every way out
    // of the test, and before the string declared above it is destroyed.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removeLater(
        &otherDisk, [](const std::string* folder) { fs::remove_all(*folder); });
    host.environment["XDG_DATA_HOME"] = otherDisk;
    EXPECT_EQ(lookedUp(), earlier());
    EXPECT_EQ(readBytes(earlier() / "journal.jsonl"), "old\n");
    // No partial copy may stay behind, or later lookups would find two folders.
    EXPECT_FALSE(fs::exists(fs::path(otherDisk) / "KalvorneConfig"));
}

} // namespace
} // namespace kc::backend
