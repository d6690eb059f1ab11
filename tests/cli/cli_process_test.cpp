// kalvorne-cli run as a process: its arguments, exit statuses and JSON lines. Nothing here reaches a
// drive: the commands that could are given configurations that are refused first.
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "backend/command_table.h"
#include "device/volume_host.h"
#include "tests/support/cli_process.h"
#include "tests/support/temp_folder.h"

namespace kc::cli {
namespace {

using nlohmann::json;

class CliProcess : public tests::CliProcessTest {
protected:
    device::ProgramOutput run(std::vector<std::string> args) {
        device::SystemVolumeHost host;
        const auto output = host.runProgram(device::ProgramCall{KC_CLI_PATH, std::move(args)},
                                            device::ChildStreams::Captured);
        EXPECT_TRUE(output) << output.error().message;
        return output.value_or(device::ProgramOutput{-1, {}, {}});
    }

    // Parsing runs with exceptions off: a line that isn't JSON becomes a discarded value, fails
    // the object check and is printed, rather than ending the test with a throw. It still counts
    // in the result. Empty text gives an empty vector, but a blank line between events fails.
    static std::vector<json> jsonLines(const std::string& text) {
        std::vector<json> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(json::parse(line, nullptr, false));
            EXPECT_TRUE(lines.back().is_object() && lines.back().contains("event")) << line;
        }
        return lines;
    }
};

TEST_F(CliProcess, speaksTheLanguageOfTheLocale) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> variables;
        std::string helpStart;
    };
    // Precedence and fallback, one step per row: LC_MESSAGES beats LANG, LANGUAGE beats both, and
    // LC_ALL beats LANG. In "es:de" Spanish is passed over and German is used, while "en:de" stops
    // at English even though LANG is German. Italian in LC_ALL gives English and doesn't fall
    // through to the German LANG.
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "Aufruf: kalvorne-cli BEFEHL [OPTIONEN] [--json]\n"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
         "Utilisation\u00a0: kalvorne-cli COMMANDE"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "es:de"}}, "Aufruf: kalvorne-cli BEFEHL"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}},
         "Usage: kalvorne-cli COMMAND [OPTIONS] [--json]\n"},
        {{{"LANG", "C.UTF-8"}}, "Usage: kalvorne-cli COMMAND"},
        {{{"LC_ALL", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "Usage: kalvorne-cli COMMAND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.helpStart);
        speak(c.variables);
        const auto help = run({"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.starts_with(c.helpStart)) << help.out;
    }
    // --json stays English for scripts, whatever the language.
    speak({{"LANG", "de_DE.UTF-8"}});
    // Without --json the usage error goes to the error stream, in German.
    const auto plain = run({"check"});
    EXPECT_EQ(
        plain.err,
        "kalvorne-cli: check braucht genau eine DATEI. Mehr dazu mit \u201akalvorne-cli --help\u2018.\n");
    // Same mistake and same locale, but the error moves to standard output as one event. The text
    // is compared whole, so key order and the final newline count.
    const auto scripted = run({"check", "--json"});
    EXPECT_EQ(scripted.out,
              R"({"event":"error","message":"check needs one FILE. Try 'kalvorne-cli --help'."})"
              "\n");
}

TEST_F(CliProcess, helpAndUsageErrors) {
    const auto help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Exit statuses:"), std::string::npos);
    EXPECT_NE(help.out.find("  130  stopped with Ctrl+C between two drives"), std::string::npos);
    EXPECT_NE(help.out.find("  129  stopped by SIGHUP"), std::string::npos);
    EXPECT_NE(help.out.find("  143  stopped by SIGTERM"), std::string::npos);
    EXPECT_EQ(help.err, "");

    const auto none = run({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.err, "kalvorne-cli: No command given. Try 'kalvorne-cli --help'.\n");
    EXPECT_EQ(none.out, "");

    // --json comes after the bad option and must still decide how the error is reported. Status 2,
    // not the 1 of an unreadable file, shows that the options are judged before "x" is opened.
    const auto unknown = run({"write", "--file", "x", "--colour", "--json"});
    EXPECT_EQ(unknown.exitCode, 2);
    const auto lines = jsonLines(unknown.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "error");
    EXPECT_EQ(lines[0]["message"], "Unknown option --colour. Try 'kalvorne-cli --help'.");
}

TEST_F(CliProcess, checkAndTheRefusalOfAnInvalidConfiguration) {
    const auto good = folder.write("good.txt", "Format=CSV\nLogMode=10s\n");
    // Two faults, Wake and Duration, reported in file order. With the closing "checked" event that
    // makes the three lines expected below.
    const auto bad = folder.write("bad.txt", "Schedule=ON\nWake=24:00\nDuration=x\n");

    const auto checkedGood = run({"check", good.string()});
    EXPECT_EQ(checkedGood.exitCode, 0) << checkedGood.err;
    EXPECT_EQ(checkedGood.out, good.string() + ": no errors.\n");

    const auto checkedBad = run({"check", bad.string(), "--json"});
    EXPECT_EQ(checkedBad.exitCode, 3);
    const auto lines = jsonLines(checkedBad.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["key"], "Wake");
    EXPECT_EQ(lines[1]["key"], "Duration");
    // Both sides are compared as parsed values, so the order of the keys doesn't matter here.
    EXPECT_EQ(lines[2],
              json::parse(R"({"event":"checked","file":")" + bad.string() + R"(","errors":2,"warnings":0})"));

    // The refusal has to come before --wait looks for drives. Other events may precede it, so only
    // the last is compared, and a refused write must leave no journal behind.
    const auto refused =
        run({"write", "--file", bad.string(), "--wait", "--count", "3", "--eject", "--json"});
    EXPECT_EQ(refused.exitCode, 3);
    const auto events = jsonLines(refused.out);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["message"], "The configuration has errors: nothing was written.");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "KalvorneConfig" / "journal.jsonl"));

    // A file that can't be read gives status 1, apart from the 3 of a file that was read and found
    // wrong.
    const auto missing = run({"check", (folder.path() / "nothing.txt").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("nothing.txt: No such file or directory (os error 2)"), std::string::npos);
}

// Started in the logger's own folder (or any other) with a folder variable that is empty or relative:
// nothing is made where the program was started.
TEST_F(CliProcess, emptyOrRelativeFolderVariablesCountAsUnset) {
    const tests::TempFolder working;
    // The current folder belongs to the whole test process, so it is put back at the end, before
    // the temporary folder is removed. Keep the checks in between to EXPECT: a failing ASSERT
    // would return early and skip that step.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(working.path());
    // The last case keeps a pointer into this string, so it must outlive the loop.
    const std::string home = (folder.path() / "home").string();
    struct Case {
        std::vector<std::pair<const char*, const char*>> variables;
        int exitCode;
    };
    // Status 1 wherever no variable holds a usable folder. In the last row the empty APPDATA and
    // the relative XDG_DATA_HOME are passed over and HOME decides, so the commands succeed.
    const Case cases[] = {
        {{{"APPDATA", ""}, {"HOME", ""}, {"USERPROFILE", ""}, {"XDG_DATA_HOME", ""}}, 1},
        {{{"HOME", "logger"}}, 1},
        {{{"APPDATA", "."}, {"HOME", "."}, {"USERPROFILE", "x"}}, 1},
        {{{"XDG_DATA_HOME", "share"}, {"HOME", "."}}, 1},
        {{{"APPDATA", ""}, {"XDG_DATA_HOME", "share"}, {"HOME", home.c_str()}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variables.front().first + std::string("=") + c.variables.front().second);
        // Clear all four first, or a value from an earlier case would leak into the next: the
        // third sets APPDATA, which the fourth doesn't mention.
        for (const char* name : {"APPDATA", "HOME", "USERPROFILE", "XDG_DATA_HOME"}) {
            ::unsetenv(name);
        }
        for (const auto& [name, value] : c.variables) {
            ::setenv(name, value, 1);
        }
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"profiles"}, std::vector<std::string>{"journal"}}) {
            const auto ran = run(command);
            EXPECT_EQ(ran.exitCode, c.exitCode) << ran.err;
            if (c.exitCode != 0) {
                EXPECT_EQ(ran.err, "kalvorne-cli: Cannot resolve APPDATA directory.\n");
            }
        }
        // Checked within each case, so that the trace names the variables that caused a stray
        // folder.
        EXPECT_TRUE(std::filesystem::is_empty(working.path())) << "made in the working folder";
    }
    // Shows where the last case ended up: under HOME's .local/share, not under the relative
    // "share".
    EXPECT_TRUE(
        std::filesystem::is_directory(folder.path() / "home" / ".local" / "share" / "KalvorneConfig"));
    std::filesystem::current_path(started);
}

TEST_F(CliProcess, profilesAndJournalFromTheSameFolderAsTheWindow) {
    // Saved from within the test process through the window's command table, then listed by the
    // separate program: the two meet only if they resolve the same folder.
    const auto saved = backend::dispatch(
        "save_profile", {{"deviceId", "q4800"}, {"displayName", "Survey team"}, {"text", "Format=GPX\n"}});
    ASSERT_TRUE(saved) << saved.error().message;
    const auto listed = run({"profiles", "--json"});
    EXPECT_EQ(listed.exitCode, 0);
    const auto profiles = jsonLines(listed.out);
    // After the window's built-in Default.
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0]["id"], "default");
    EXPECT_EQ(profiles[1]["id"], (*saved)["id"]);
    EXPECT_EQ(profiles[1]["name"], "Survey team");

    // This has to run before the write below is journalled. A journal without entries is a success
    // with no output, not an error.
    const auto empty = run({"journal", "--json"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");
    ASSERT_TRUE(journalAWindowWrite());
    const auto journal = run({"journal", "--json"});
    EXPECT_EQ(journal.exitCode, 0);
    const auto entries = jsonLines(journal.out);
    ASSERT_EQ(entries.size(), 1u);
    // The entry carries the window's program name, so the command line lists writes it didn't make
    // itself.
    EXPECT_EQ(entries[0]["program"], "kalvorne-config");
    EXPECT_EQ(entries[0]["eject"], "ejected");
}

} // namespace
} // namespace kc::cli
