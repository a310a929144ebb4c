// The key-value store's file: any content loads, and a value set afterwards reads back.
#include <cstdlib>

#include "engine/files/key_value_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("store.plist", data, size);
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.reset();
    store.entries();
    store.getBoolForKey("SONIDO");
    store.setIntegerForKey("fuzz", 7);
    store.reset();
    if (store.getIntegerForKey("fuzz") != 7) std::abort();
    return 0;
}
