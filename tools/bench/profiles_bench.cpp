// kc_profiles_bench: list_profiles over a folder of many stored profiles against a plain loop that
// lists the same folder and reads each metadata file, measured alternately; prints the medians.
// Usage: kc_profiles_bench [profiles] [rounds]   (default 10000 profiles, 15 rounds)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a C programmer would write first: readdir, the file's path, open, read, close. Not inlined, so
// that a profiler can count it apart.
[[gnu::noinline]] std::size_t plainLoop(const std::string& folder) {
    std::size_t names = 0;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        std::perror("opendir");
        std::exit(1);
    }
    char path[4096];
    char buffer[4096];
    while (const dirent* entry = readdir(listing)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length <= 10 || std::strcmp(entry->d_name + length - 10, ".meta.json") != 0) {
            continue;
        }
        std::snprintf(path, sizeof path, "%s/%s", folder.c_str(), entry->d_name);
        const int fd = open(path, O_RDONLY);
        if (fd < 0) {
            continue;
        }
        if (read(fd, buffer, sizeof buffer) > 0) {
            ++names;
        }
        close(fd);
    }
    closedir(listing);
    return names;
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 15;
    char pattern[] = "/tmp/kc-bench-profiles.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path base = pattern;
    const fs::path folder = base / "KalvorneConfig" / "profiles" / "q4800";
    fs::create_directories(folder);
    // As save_profile leaves them: the text, and the metadata in its compact form.
    const std::string text = "[SETTINGS]\nTimeZone=+01:00\n\n[RECORD]\nFormat=CSV\nLogMode=5s\n";
    for (int i = 0; i < count; ++i) {
        const std::string name =
            "Route " + std::to_string(count - i) + (i % 7 == 0 ? " \xC3\xA9t\xC3\xA9" : "");
        const std::string id = "config-route-" + std::to_string(1700000000 + i);
        std::ofstream(folder / (id + ".txt"), std::ios::binary) << text;
        std::ofstream(folder / (id + ".meta.json"), std::ios::binary)
            << nlohmann::ordered_json({{"displayName", name}}).dump();
    }
    setenv("APPDATA", base.c_str(), 1);
    const nlohmann::json args = {{"deviceId", "q4800"}};

    std::vector<double> program;
    std::vector<double> plain;
    std::size_t listed = 0;
    kc::backend::CommandResult answer = nlohmann::ordered_json();
    for (int round = 0; round < rounds + 1; ++round) {
        // Each goes first every other round, so that neither always finds the caches as the other left them.
        std::size_t read = 0;
        Clock::duration programTime{};
        Clock::duration plainTime{};
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + round) % 2 == 0) {
                // The last answer goes before the clock starts: freeing it is not this round's work.
                answer = nlohmann::ordered_json();
                const auto start = Clock::now();
                answer = kc::backend::dispatch("list_profiles", args);
                programTime = Clock::now() - start;
            } else {
                const auto start = Clock::now();
                read = plainLoop(folder.string());
                plainTime = Clock::now() - start;
            }
        }
        if (!answer || answer->size() != static_cast<std::size_t>(count) || read != answer->size()) {
            std::fprintf(stderr, "list_profiles: unexpected answer\n");
            return 1;
        }
        listed = answer->size();
        // The first round only warms the caches.
        if (round > 0) {
            program.push_back(milliseconds(programTime));
            plain.push_back(milliseconds(plainTime));
        }
    }
    fs::remove_all(base);
    const double n = median(program);
    const double m = median(plain);
    std::printf("list_profiles %zu: %.1f ms, plain loop %.1f ms, ratio %.2f\n", listed, n, m, n / m);
    return 0;
}
