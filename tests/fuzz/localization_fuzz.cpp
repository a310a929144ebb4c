// Localization files: any text gives a text for every key.
#include "services/localized_string.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("Localizacion/Localized_en", data, size);
    for (const char* key : {"PrivacyPolicyURL", "Store_URL_android", "", "\"", "a"}) LocalizedString(key);
    return 0;
}
