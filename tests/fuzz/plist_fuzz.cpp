// Property lists: whatever parses must write back as text that parses to the same writing.
#include <cstdlib>

#include "engine/files/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<engine::Value> first = engine::plist::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!first) return 0;
    const std::string written = engine::plist::serialize(*first);
    const std::optional<engine::Value> second = engine::plist::parse(written);
    if (!second || engine::plist::serialize(*second) != written) std::abort();
    return 0;
}
