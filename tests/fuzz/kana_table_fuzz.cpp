// The kana table: any file answers every position the levels ask for.
#include "kana/symbol.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeInput("Juego/SymbolList.plist", data, size);
    delete Symbol::pInstance_;  // the next lookup reads the new file
    Symbol::pInstance_ = nullptr;
    for (int kind = 0; kind <= 2; ++kind)
        for (int row = 0; row <= 28; ++row)
            for (int vowel = 0; vowel < 5; ++vowel) Symbol::getSymbol(kind, row, vowel);
    return 0;
}
