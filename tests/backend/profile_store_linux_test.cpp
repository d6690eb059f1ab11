// Profile files that the system will not let go, made so with mounts in a mount namespace of the test's
// own (root or not), so that nothing of it is seen outside.
#include <filesystem>
#include <functional>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/profile_store.h"
#include "tests/backend/fake_host.h"
#include "tests/support/temp_folder.h"

namespace kc::backend {
namespace {

namespace fs = std::filesystem;

constexpr int kNoNamespace = 77;

bool ownMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs `steps` in a child in its own mount namespace; its exit status is 0, kNoNamespace, or the number
// of the step that failed.
int inOwnNamespace(const std::function<int()>& steps) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(ownMountNamespace() ? steps() : kNoNamespace);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(ProfileStoreLinux, deleteReportsWhatTheSystemKeepsAndFinishesAHalfDeletedProfile) {
    const tests::TempFolder root;
    testing::FakeHost host;
    host.environment["APPDATA"] = root.path().string();
    const auto saved = save_profile("q4800", "Kept", "Format=GPX\n", std::nullopt, host.services());
    ASSERT_TRUE(saved) << saved.error().message;
    const fs::path folder = root.path() / "KalvorneConfig" / "profiles" / "q4800";
    const fs::path text = folder / (saved->id + ".txt");
    const fs::path meta = folder / (saved->id + ".meta.json");
    const fs::path stand = root.write("stand-in", "{}");

    const int status = inOwnNamespace([&] {
        const auto remove = [&] {
            return delete_profile("q4800", saved->id, host.services());
        };
        // A folder the user may not write: the system's reason, and both files stay.
        if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            return kNoNamespace;
        }
        if (const auto refused = remove();
            refused || refused.error().message != "Read-only file system (os error 30)") {
            return 1;
        }
        if (!fs::exists(text) || !fs::exists(meta)) {
            return 2;
        }
        if (::umount(folder.c_str()) != 0) {
            return 3;
        }
        // The text goes but the metadata cannot: not done, and said so.
        if (::mount(stand.c_str(), meta.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            return kNoNamespace;
        }
        if (const auto half = remove();
            half || half.error().message != "Device or resource busy (os error 16)") {
            return 4;
        }
        if (fs::exists(text)) {
            return 5;
        }
        if (::umount(meta.c_str()) != 0) {
            return 6;
        }
        // What was left is taken by the next delete.
        if (const auto rest = remove(); !rest || fs::exists(meta)) {
            return 7;
        }
        // An id without files is deleted already.
        return remove() ? 0 : 8;
    });
    if (status == kNoNamespace) {
        GTEST_SKIP() << "no mount namespace of its own can be made here (needs root or user namespaces)";
    }
    EXPECT_EQ(status, 0) << "the step that failed";
}

} // namespace
} // namespace kc::backend
