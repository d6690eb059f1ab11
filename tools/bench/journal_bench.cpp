// kc_journal_bench: read_journal of the last 10 entries from journals of 1 000 and 1 000 000 entries,
// the time and peak memory of `kalvorne-cli journal` listing the large one whole, as text and as JSON,
// and of `journal --last N` with N beyond its entries; and
// `kalvorne-cli loggers` over the large one (1 000 loggers, written 1 000 times each): its time and peak
// memory, which grow with the loggers and not with the entries.
// Usage: kc_journal_bench <kalvorne-cli> [rounds]   (default 7 rounds)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "backend/bridge.h"
#include "backend/write_journal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A journal of `count` entries as the hand-off writes them, made at once rather than appended.
void makeJournal(const fs::path& file, int count) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    kc::backend::JournalEntry entry{"2026-05-17T09:30:00Z",
                                    "kalvorne-cli",
                                    "q4800",
                                    "/media/user/Q-4800",
                                    "1A2B-3C4D",
                                    "config-club-1700000000",
                                    "Club",
                                    std::string(64, 'a'),
                                    kc::model::WriteResult::Ok,
                                    kc::model::Verification::Passed,
                                    kc::model::EjectResult::Ejected,
                                    std::nullopt,
                                    std::nullopt};
    for (int i = 0; i < count; ++i) {
        entry.profileName = "Club " + std::to_string(i);
        entry.volumeId = "1A2B-" + std::to_string(1000 + i % 1000);
        out << kc::backend::toAnswer(entry).dump() << '\n';
    }
}

double medianTailMilliseconds(int rounds) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        // The limit goes in as a string, not a number. The clock stops before the answer is
        // checked, so only the dispatch itself is timed.
        const auto page = kc::backend::dispatch("read_journal", {{"limit", "10"}});
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Both journals hold far more than 10 entries, so any other count means that the wrong
        // file was read or the call failed, and its time would mean nothing.
        if (!page || (*page)["entries"].size() != 10) {
            std::fprintf(stderr, "read_journal failed\n");
            std::exit(1);
        }
    }
    std::ranges::sort(times);
    // With 7 rounds this is index 3, the middle one; with 8 it is index 4, the upper of the two
    // middle times.
    return times[times.size() / 2];
}

// Peak resident memory in KiB of the program run with its output thrown away; `seconds`, if given,
// receives how long it ran.
long peakKibibytes(const char* program, std::vector<const char*> args, double* seconds = nullptr) {
    const auto start = Clock::now();
    args.insert(args.begin(), program);
    args.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        execv(program, const_cast<char* const*>(args.data()));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    if (seconds != nullptr) {
        *seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kc_journal_bench <kalvorne-cli> [rounds]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
    char pattern[] = "/tmp/kc-bench-journal.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path base = pattern;
    setenv("APPDATA", base.c_str(), 1);
    const fs::path file = base / "KalvorneConfig" / "journal.jsonl";
    std::vector<std::pair<int, double>> tails;
    for (const int count : {1000, 1000000}) {
        makeJournal(file, count);
        tails.emplace_back(count, medianTailMilliseconds(rounds));
    }
    double textSeconds = 0;
    double jsonSeconds = 0;
    double beyondSeconds = 0;
    const long text = peakKibibytes(argv[1], {"journal"}, &textSeconds);
    const long json = peakKibibytes(argv[1], {"journal", "--json"}, &jsonSeconds);
    const long tail = peakKibibytes(argv[1], {"journal", "--last", "10"});
    const long beyond = peakKibibytes(argv[1], {"journal", "--last", "2000000"}, &beyondSeconds);
    double loggersSeconds = 0;
    const long loggers = peakKibibytes(argv[1], {"loggers"}, &loggersSeconds);
    const long loggersJson = peakKibibytes(argv[1], {"loggers", "--json"});
    const long bare = peakKibibytes(argv[1], {"--version"});
    const auto size = fs::file_size(file);
    fs::remove_all(base);
    for (const auto& [count, ms] : tails) {
        std::printf("journal --last 10 of %7d entries: %8.3f ms (median of %d)\n", count, ms, rounds);
    }
    std::printf("ratio 1 000 000 / 1 000: %.1fx\n", tails[1].second / tails[0].second);
    std::printf("peak memory of kalvorne-cli over %d entries (%.0f MiB): journal %ld KiB, journal --json %ld "
                "KiB, journal --last 10 %ld KiB, journal --last 2000000 %ld KiB\n",
                1000000, static_cast<double>(size) / (1024 * 1024), text, json, tail, beyond);
    std::printf("kalvorne-cli journal over %d entries: %.2f s (%.2f us per entry), --json %.2f s (%.2f us "
                "per entry), "
                "--last 2000000 %.2f s\n",
                1000000, textSeconds, textSeconds, jsonSeconds, jsonSeconds, beyondSeconds);
    std::printf(
        "kalvorne-cli loggers over %d entries of 1 000 loggers: %.2f s, peak memory %ld KiB (--json %ld "
        "KiB; the program alone, --version: %ld KiB)\n",
        1000000, loggersSeconds, loggers, loggersJson, bare);
    return 0;
}
