#include "backend/file_io.h"

#include <random>

namespace kc::backend {

std::string fileTooLargeText(std::uint64_t limit) {
    std::string amount;
    if (limit >= 1024 * 1024 && limit % (1024 * 1024) == 0) {
        amount = std::to_string(limit / (1024 * 1024)) + " MiB";
    } else if (limit >= 1024 && limit % 1024 == 0) {
        amount = std::to_string(limit / 1024) + " KiB";
    } else {
        amount = std::to_string(limit) + " bytes";
    }
    return "file is larger than the limit of " + amount;
}

std::string temporaryFileName() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string name = ".kc-";
    for (int part = 0; part < 2; ++part) {
        std::uint32_t bits = random();
        for (int digit = 0; digit < 8; ++digit) {
            name += kHex[bits & 0xF];
            bits >>= 4;
        }
    }
    return name + ".tmp";
}

} // namespace kc::backend
