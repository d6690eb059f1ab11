// Reading any bytes must not crash, and the canonical text that reading and writing produce must come back
// unchanged, without warnings, when it is read and written again.
#include "model/device_module.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace m = kc::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const m::ParseResult first = m::parse(text);
    const m::ConfigModel held = first.model;
    const std::string once = m::serialize(first.model);
    if (!(first.model == held)) {
        std::abort(); // serialize changed the model it was given
    }
    const m::ParseResult second = m::parse(once);
    const std::string twice = m::serialize(second.model);
    if (twice != once || !second.warnings.empty()) {
        std::abort();
    }
    (void)m::validate(first.model);
    for (const m::ConfigKey key : m::kAllConfigKeys) {
        (void)m::fieldDisabledReason(first.model, m::keyName(key));
    }
    return 0;
}
