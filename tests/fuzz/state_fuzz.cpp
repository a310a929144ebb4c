// State files: any content reads, and a key written afterwards reads back.
#include <cstdlib>

#include "base/state_files.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("progress.plist", data, size);
    readState("progress", "a");
    writeState("progress", "fuzz", "2");
    if (readState("progress", "fuzz") != "2") std::abort();
    return 0;
}
