#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "device/mount_change_wait.h"
#include "tests/support/temp_folder.h"

namespace kc::device {
namespace {

using namespace std::chrono_literals;

// Runs in a child in a mount namespace of its own, so that the mounts it makes are seen nowhere else.
// Exit status: 0 passed, 77 no namespace could be made, otherwise the number of the failed step.
int mountAndUnmountInOwnNamespace(const std::filesystem::path& point) {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return 77;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return 77;
    }
    const auto wait = makeMountChangeWait();
    if (wait->waitForChange(20ms)) {
        return 1; // nothing changed yet
    }
    if (::mount("kc-test", point.c_str(), "tmpfs", 0, "size=64k") != 0) {
        return 77;
    }
    if (!wait->waitForChange(60s)) {
        return 2; // the mount is a change
    }
    if (wait->waitForChange(0ms)) {
        return 3; // and was taken note of
    }
    if (::umount(point.c_str()) != 0) {
        return 4;
    }
    if (!wait->waitForChange(60s)) {
        return 5; // so is the unmount
    }
    return 0;
}

TEST(MountChangeWait, wakesAtAMountAndAnUnmountAndNotOtherwise) {
    tests::TempFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(mountAndUnmountInOwnNamespace(folder.path()));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot make a mount namespace here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed step";
}

} // namespace
} // namespace kc::device
