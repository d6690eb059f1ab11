// kalvorne-cli as a process whose output cannot be written: a full device, a pipe closed at the other end.
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "backend/command_table.h"
#include "cli/standard_streams.h"
#include "tests/support/cli_process.h"

namespace kc::cli {
namespace {

struct Ended {
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0;
    std::string err;
};

// Runs the program with its standard output on `out` (and its standard error on `err`, when given, else
// read into Ended::err); SIGPIPE ignored when asked, as some callers leave it.
Ended runWithOutput(const std::vector<std::string>& args, int out, bool ignorePipeSignal, int err = -1) {
    int errPipe[2];
    if (::pipe(errPipe) != 0) {
        return {};
    }
    std::vector<char*> argv{const_cast<char*>(KC_CLI_PATH)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err >= 0 ? err : errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        ::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
        ::execv(KC_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    Ended ended;
    char buffer[4096];
    for (ssize_t count; (count = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) {
        ended.err.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(errPipe[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return ended;
}

using StandardStreamsProcess = tests::CliProcessTest;

TEST_F(StandardStreamsProcess, outputThatCannotBeWrittenIsAFailureToldOnStandardError) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    ASSERT_TRUE(backend::dispatch(
        "save_profile", {{"deviceId", "q4800"}, {"displayName", "Club"}, {"text", "Format=GPX\n"}}));
    ASSERT_TRUE(journalAWindowWrite());
    const std::string good = folder.write("good.txt", "Format=CSV\n").string();
    const std::string bad = folder.write("bad.txt", "Schedule=ON\nWake=24:00\n").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"journal", "--json"}, 1},
        {{"journal"}, 1},
        {{"profiles"}, 1},
        {{"--help"}, 1},
        {{"write", "--help"}, 1},
        {{"check", good}, 1},
        // A failure of its own keeps its status.
        {{"check", bad}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const Ended ended = runWithOutput(c.args, full, false);
        EXPECT_EQ(ended.exitCode, c.exitCode);
        EXPECT_TRUE(ended.err.ends_with(
            "kalvorne-cli: cannot write the output: No space left on device (os error 28)\n"))
            << ended.err;
    }
    // Standard error that cannot be written fails the program too, though nothing can say so.
    const std::string unknown = folder.write("unknown.txt", "Colour=red\nFormat=GPX\n").string();
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(null, 0);
    EXPECT_EQ(runWithOutput({"check", good}, null, false, full).exitCode, 0) << "nothing on standard error";
    EXPECT_EQ(runWithOutput({"check", unknown}, null, false, full).exitCode, 1) << "its warning lost";
    ::close(null);
    ::close(full);
}

TEST_F(StandardStreamsProcess, aClosedPipeEndsTheProgramAtOnceWithoutAWord) {
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGPIPE ignored" : "SIGPIPE as the system has it");
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        ::close(output[0]);
        const Ended ended = runWithOutput({"--help"}, output[1], ignored);
        ::close(output[1]);
        EXPECT_EQ(ended.err, "");
        if (ignored) {
            EXPECT_EQ(ended.exitCode, kExitClosedPipe);
        } else {
            EXPECT_EQ(ended.signal, SIGPIPE);
        }
    }
}

} // namespace
} // namespace kc::cli
