// kc_bench_fleet_floor: the steps of writing one drive done by hand, with nothing else around them: the
// drive found by its label (tools/bench/plain_drive_lookup.h), CONFIG.TXT written under a temporary name
// and flushed, renamed into place, the folder flushed, the file read back from the medium (O_DIRECT),
// with --unmount the drive unmounted, and a line appended to a journal and flushed. The complete floor
// against which tools/bench_fleet.sh measures a fleet run of kalvorne-cli.
// Usage: kc_bench_fleet_floor <label> <config file> <journal file> [--unmount]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include "tools/bench/plain_drive_lookup.h"

namespace {

[[noreturn]] void fail(const char* step) {
    std::perror(step);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <label> <config file> <journal file> [--unmount]\n", argv[0]);
        return 2;
    }
    std::string point;
    if (kc::bench::plainDriveLookup(argv[1], point) != 1) {
        std::fprintf(stderr, "no single drive labelled %s\n", argv[1]);
        return 1;
    }
    std::ostringstream config;
    config << std::ifstream(argv[2], std::ios::binary).rdbuf();
    const std::string text = config.str();
    const std::string temporary = point + "/CONFIG.TXT.tmp";
    const std::string target = point + "/CONFIG.TXT";

    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        fsync(file) != 0 || close(file) != 0) {
        fail("write");
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        fail("rename");
    }
    const int folder = open(point.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || fsync(folder) != 0 || close(folder) != 0) {
        fail("fsync folder");
    }

    const int back = open(target.c_str(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    void* buffer = nullptr;
    if (back < 0 || posix_memalign(&buffer, 4096, 64 * 1024) != 0) {
        fail("open read-back");
    }
    const ssize_t read = ::read(back, buffer, 64 * 1024);
    if (read != static_cast<ssize_t>(text.size()) || std::memcmp(buffer, text.data(), text.size()) != 0) {
        fail("read-back");
    }
    close(back);
    std::free(buffer);

    if (argc > 4 && std::strcmp(argv[4], "--unmount") == 0 && umount(point.c_str()) != 0) {
        fail("umount");
    }

    char line[512];
    const int length = std::snprintf(line, sizeof line, "{\"time\":%lld,\"path\":\"%s\",\"bytes\":%zu}\n",
                                     static_cast<long long>(std::time(nullptr)), point.c_str(), text.size());
    const int journal = open(argv[3], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (journal < 0 || length <= 0 || write(journal, line, static_cast<std::size_t>(length)) != length ||
        fsync(journal) != 0 || close(journal) != 0) {
        fail("journal");
    }
    return 0;
}
