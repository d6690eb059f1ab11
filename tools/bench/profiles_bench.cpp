// kc_profiles_bench: list_profiles over a folder of many stored profiles against a plain loop that
// lists the same folder and reads each metadata file, measured alternately; prints the medians of the
// time on the wall and of the processor time, and beside them the plain loop that also looks up each
// text file's time.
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
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a C programmer would write first: readdir, the file's path, open, read, close. With kWithTimes,
// also the stat a C programmer would add for each text file's time: work the answer needs (each
// profile's updatedAt) and the plain loop leaves out. Shown beside it, so that what this costs is told
// apart from what list_profiles adds of its own. Not inlined, so that a profiler can count it apart.
template <bool kWithTimes> [[gnu::noinline]] std::size_t plainLoop(const std::string& folder) {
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
        if constexpr (kWithTimes) {
            if (length > 4 && std::strcmp(entry->d_name + length - 4, ".txt") == 0) {
                std::snprintf(path, sizeof path, "%s/%s", folder.c_str(), entry->d_name);
                struct stat info {};
                if (stat(path, &info) == 0) {
                    names += info.st_mtime > 0 ? 0 : 1;
                }
                continue;
            }
        }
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

// The time all threads of this program ran, user and system: unlike the clock on the wall, it leaves
// out the waits for a processor that other programs on a shared machine cause, and it counts the work
// that a listing hands to a second thread.
double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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

    // list_profiles, the plain loop, and the plain loop with the text files' times, in a different
    // order every round, so that none always finds the caches as another left them.
    enum Contender { kProgram, kPlain, kPlainWithTimes, kContenders };
    std::vector<double> wall[kContenders];
    std::vector<double> cpu[kContenders];
    std::size_t listed = 0;
    kc::backend::CommandResult answer = nlohmann::ordered_json();
    for (int round = 0; round < rounds + 1; ++round) {
        std::size_t read[kContenders] = {};
        for (int turn = 0; turn < kContenders; ++turn) {
            const int contender = (turn + round) % kContenders;
            // The last answer goes before the clock starts: freeing it is not this round's work.
            answer = nlohmann::ordered_json();
            const double cpuStart = cpuMilliseconds();
            const auto start = Clock::now();
            if (contender == kProgram) {
                answer = kc::backend::dispatch("list_profiles", args);
            } else if (contender == kPlain) {
                read[kPlain] = plainLoop<false>(folder.string());
            } else {
                read[kPlainWithTimes] = plainLoop<true>(folder.string());
            }
            const auto wallTime = Clock::now() - start;
            const double cpuTime = cpuMilliseconds() - cpuStart;
            // The first round only warms the caches.
            if (round > 0) {
                wall[contender].push_back(milliseconds(wallTime));
                cpu[contender].push_back(cpuTime);
            }
            if (contender == kProgram) {
                listed = answer ? answer->size() : 0;
            }
        }
        if (listed != static_cast<std::size_t>(count) || read[kPlain] != listed ||
            read[kPlainWithTimes] != listed) {
            std::fprintf(stderr, "list_profiles: unexpected answer\n");
            return 1;
        }
    }
    fs::remove_all(base);
    const double n = median(wall[kProgram]);
    const double m = median(wall[kPlain]);
    const double t = median(wall[kPlainWithTimes]);
    std::printf("list_profiles %zu: %.1f ms, plain loop %.1f ms, ratio %.2f\n", listed, n, m, n / m);
    std::printf("  plain loop with the text files' times %.1f ms, ratio %.2f of it\n", t, n / t);
    const double nc = median(cpu[kProgram]);
    const double mc = median(cpu[kPlain]);
    const double tc = median(cpu[kPlainWithTimes]);
    std::printf("  processor time: %.1f ms, plain loop %.1f ms, ratio %.2f; with times %.1f ms, ratio %.2f\n",
                nc, mc, nc / mc, tc, nc / tc);
    return 0;
}
