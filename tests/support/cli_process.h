#pragma once

#include <cstdlib>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/command_table.h"
#include "tests/support/temp_folder.h"

namespace kc::tests {

// For tests that run kalvorne-cli as a process: the program finds the profiles and the journal from the
// environment it inherits (APPDATA, a fresh folder here), and its language too: English here, whatever
// the machine's.
class CliProcessTest : public ::testing::Test {
protected:
    CliProcessTest() {
        ::setenv("APPDATA", folder.path().c_str(), 1);
        speak({{"LANG", "C"}});
    }

    // The locale variables as given, the others unset.
    static void speak(const std::vector<std::pair<const char*, const char*>>& variables) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            ::unsetenv(name);
        }
        for (const auto& [name, value] : variables) {
            ::setenv(name, value, 1);
        }
    }

    // One journal entry as the window writes it: GPX written, verified and ejected.
    static backend::CommandResult journalAWindowWrite() {
        return backend::dispatch("append_journal_entry", {{"deviceId", "q4800"},
                                                          {"program", "kalvorne-config"},
                                                          {"path", "/media/u/Q-4800"},
                                                          {"text", "Format=GPX\n"},
                                                          {"write", "ok"},
                                                          {"verification", "passed"},
                                                          {"eject", "ejected"}});
    }

    TempFolder folder;
};

} // namespace kc::tests
