// kc_profile_lookup_bench: `kalvorne-cli write --profile` finding one profile among 100 000 against
// among 10, by its name and by its id, measured alternately. The profiles hold a configuration with an
// error, so that the program stops after finding, reading and checking the profile (exit 3): no drive
// is ever touched. Beside the name, the floor of any lookup by name without an index: a plain C loop
// that lists the folder and reads every metadata file.
// Usage: kc_profile_lookup_bench <kalvorne-cli> [rounds]   (default 9 rounds)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWanted = 3; // the profile looked for, "Route 3"

std::string idOf(int i) {
    return "config-route-" + std::to_string(1700000000 + i);
}

void makeProfiles(const fs::path& base, int count) {
    const fs::path folder = base / "KalvorneConfig" / "profiles" / "q4800";
    fs::create_directories(folder);
    const std::string text = "[SETTINGS]\nTimeZone=+99:00\n";
    for (int i = 0; i < count; ++i) {
        std::ofstream(folder / (idOf(i) + ".txt"), std::ios::binary) << text;
        std::ofstream(folder / (idOf(i) + ".meta.json"), std::ios::binary)
            << nlohmann::ordered_json({{"displayName", "Route " + std::to_string(i)}}).dump();
    }
}

// The time on the wall of one run, its output thrown away; negative when it did not end with status 3.
double runMs(const char* program, const std::string& appData, const std::string& profile) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("APPDATA", appData.c_str(), 1);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execl(program, program, "write", "--profile", profile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 3)
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// readdir, and open, read and close each metadata file: the names a lookup by name must read.
double plainNamesMs(const std::string& appData) {
    const std::string folder = appData + "/KalvorneConfig/profiles/q4800";
    const auto start = Clock::now();
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return -1;
    char path[4096];
    char buffer[4096];
    std::size_t names = 0;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (!name.ends_with(".meta.json"))
            continue;
        std::snprintf(path, sizeof path, "%s/%s", folder.c_str(), entry->d_name);
        const int fd = open(path, O_RDONLY);
        if (fd < 0)
            continue;
        names += read(fd, buffer, sizeof buffer) > 0 ? 1 : 0;
        close(fd);
    }
    closedir(listing);
    return names > 0 ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() : -1;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kc_profile_lookup_bench <kalvorne-cli> [rounds]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    char pattern[] = "/tmp/kc-bench-lookup.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path base = pattern;
    const std::string small = (base / "small").string();
    const std::string large = (base / "large").string();
    makeProfiles(small, 10);
    makeProfiles(large, 100000);
    const std::string name = "Route " + std::to_string(kWanted);
    const std::string id = idOf(kWanted);
    // name at 10, name at 100k, id at 10, id at 100k
    std::vector<double> times[4];
    std::vector<double> floor;
    for (int round = 0; round <= rounds; ++round) {
        const double run[4] = {runMs(argv[1], small, name), runMs(argv[1], large, name),
                               runMs(argv[1], small, id), runMs(argv[1], large, id)};
        if (std::ranges::any_of(run, [](double ms) { return ms < 0; })) {
            std::fprintf(stderr, "kalvorne-cli write --profile did not stop at the configuration's error\n");
            fs::remove_all(base);
            return 1;
        }
        const double plain = plainNamesMs(large);
        if (round > 0) { // the first round warms the caches
            for (int i = 0; i < 4; ++i)
                times[i].push_back(run[i]);
            floor.push_back(plain);
        }
    }
    fs::remove_all(base);
    const double byName = median(times[1]) / median(times[0]);
    const double byId = median(times[3]) / median(times[2]);
    std::printf(
        "write --profile NAME: %.1f ms among 100 000 profiles, %.1f ms among 10, ratio %.2f (goal <= 3)\n",
        median(times[1]), median(times[0]), byName);
    std::printf(
        "write --profile ID:   %.1f ms among 100 000 profiles, %.1f ms among 10, ratio %.2f (goal <= 3)\n",
        median(times[3]), median(times[2]), byId);
    std::printf("  by name among 100 000: %.2f x a plain C loop that reads every metadata file (%.1f ms)\n",
                median(times[1]) / median(floor), median(floor));
    // By name, every metadata file must be read (there is no index): its goal is the loop that does just
    // that.
    const double byNameFloor = median(times[1]) / median(floor);
    std::printf(
        "write --profile goals (by id among 100 000 <= 3 x among 10; by name <= 1.5 x the plain loop) %s\n",
        byId <= 3 && byNameFloor <= 1.5 ? "met" : "NOT met");
    return 0;
}
