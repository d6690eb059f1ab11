// kc_bench_mounts: the helpers of tools/bench_mounts.sh.
//   kc_bench_mounts mount <folder> <count>   mounts <count> small tmpfs file systems under <folder>, only
//                                            inside a private mount namespace (never the machine's own)
//   kc_bench_mounts status <label>           the plain C reference of `kalvorne-cli status`: the drive
//                                            found by its label, its CONFIG.TXT and INFO.TXT read, one line
//                                            printed
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/bench/plain_drive_lookup.h"

namespace {

std::string linkTarget(const char* path) {
    char target[256];
    const ssize_t length = ::readlink(path, target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

int mountMany(const char* folder, long count) {
    // The first process's namespace is the machine's own: nothing is mounted there.
    const std::string own = linkTarget("/proc/self/ns/mnt");
    if (own.empty() || own == linkTarget("/proc/1/ns/mnt")) {
        std::fprintf(stderr, "kc_bench_mounts: refusing to mount outside a private mount namespace\n");
        return 1;
    }
    for (long i = 0; i < count; ++i) {
        const std::string point = std::string(folder) + "/" + std::to_string(i);
        if ((::mkdir(point.c_str(), 0755) != 0 && errno != EEXIST) ||
            ::mount("kc-bench", point.c_str(), "tmpfs", MS_NOATIME, "size=16k") != 0) {
            std::perror(point.c_str());
            return 1;
        }
    }
    return 0;
}

long readSmall(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return -1;
    }
    char buffer[65536];
    const ssize_t read = ::read(file, buffer, sizeof buffer);
    ::close(file);
    return read;
}

int status(const char* label) {
    std::string root;
    const int found = kc::bench::plainDriveLookup(label, root);
    if (found != 1) {
        std::printf("%s\n", found == 0 ? "none" : "several");
        return 4;
    }
    const long config = readSmall(root + "/CONFIG.TXT");
    const long info = readSmall(root + "/INFO.TXT");
    std::printf("%s connected (%s)%s%s\n", label, root.c_str(), config >= 0 ? ", CONFIG.TXT waiting" : "",
                info >= 0 ? ", INFO.TXT" : "");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "mount") == 0) {
        return mountMany(argv[2], std::strtol(argv[3], nullptr, 10));
    }
    if (argc == 3 && std::strcmp(argv[1], "status") == 0) {
        return status(argv[2]);
    }
    std::fprintf(stderr, "usage: %s mount <folder> <count> | status <label>\n", argv[0]);
    return 2;
}
